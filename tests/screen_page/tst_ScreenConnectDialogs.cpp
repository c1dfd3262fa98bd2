/*
 * Drives the two small screen-connection dialogs through real widget events and checks what they
 * emit. The start-number dialog is opened twice per data row, to show that its spin box returns to
 * 1 however it was closed and that only OK emits the typed value. The receive-card dialog is put
 * in add or edit mode and filled through its seven line edits in the order of kFieldNames. Its Add
 * or Edit signal is recorded as one joined string, and any message box it raises is logged by
 * ScriptedDialogs, so one test can check the accepted path and another the exact refusal text.
 */
#include <QtTest>
#include <QtWidgets>

#include "common/Dialogs.h"
#include "screen/ChangeStartNumDlg.h"
#include "screen/CplxScrnRecvCardSet.h"

namespace {

// Logs every message box as "title|text", so a test can compare the whole warning, title included,
// against one expected string.
class ScriptedDialogs : public Dialogs
{
public:
    QStringList log;
    void warning(QWidget *, const QString &title, const QString &text) override { log << title + '|' + text; }
    void critical(QWidget *, const QString &title, const QString &text) override { log << title + '|' + text; }
    void information(QWidget *, const QString &title, const QString &text) override { log << title + '|' + text; }
    // Logged like the other boxes, and always answered false, so any confirmation the dialog asks
    // for is declined.
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        log << title + '|' + text;
        return false;
    }
};

// Looks up a named descendant of type T; qFatal stops the whole run when it is absent, so a
// renamed widget fails at once rather than being dereferenced as null.
template <typename T>
T *child(QWidget *dlg, const char *name)
{
    T *w = dlg->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// The fixed field order shared by type, shown and the data rows: a row's field index picks one of
// these, 0 for the sending card through 6 for the height.
const char *const kFieldNames[] = {"lineEdit_SendCardNum", "lineEdit_NetPortNum", "lineEdit_RecvCardNum",
                                   "lineEdit_StartCoordX", "lineEdit_StartCoordY", "lineEdit_RecvWidth",
                                   "lineEdit_RecvHeight"};

// Types each value as real key clicks after clearing the field, so the text arrives as a user
// would enter it; QStringList::value gives an empty string past the end, so a shorter list leaves
// the later fields empty.
void type(CplxScrnRecvCardSet *dlg, const QStringList &seven)
{
    // The 7 here must stay equal to the length of kFieldNames.
    for (int f = 0; f < 7; ++f) {
        QLineEdit *edit = child<QLineEdit>(dlg, kFieldNames[f]);
        edit->clear();
        QTest::keyClicks(edit, seven.value(f));
    }
}

// Reads the seven texts back in kFieldNames order, for comparison with what was set or typed.
QStringList shown(CplxScrnRecvCardSet *dlg)
{
    QStringList out;
    for (const char *name : kFieldNames)
        out << child<QLineEdit>(dlg, name)->text();
    return out;
}

// Each emission as "Add: a b c d e f g".
QStringList *recordEmissions(CplxScrnRecvCardSet *dlg)
{
    // The list lives on the heap and is deleted when the dialog is destroyed, so the returned
    // pointer is only usable while the dialog exists; each test keeps both in the same scope.
    auto *out = new QStringList;
    QObject::connect(dlg, &QObject::destroyed, [out] { delete out; });
    // Builds one seven-argument slot per signal kind, so Add and Edit share one format:
    // Add("1","2","3","0","128","256","64") is recorded as "Add: 1 2 3 0 128 256 64".
    auto record = [out](const QString &kind) {
        return [out, kind](const QString &a, const QString &b, const QString &c, const QString &d, const QString &e,
                           const QString &f, const QString &g) {
            *out << kind + QStringLiteral(": ") + QStringList{a, b, c, d, e, f, g}.join(QLatin1Char(' '));
        };
    };
    QObject::connect(dlg, &CplxScrnRecvCardSet::Add, dlg, record(QStringLiteral("Add")));
    QObject::connect(dlg, &CplxScrnRecvCardSet::Edit, dlg, record(QStringLiteral("Edit")));
    return out;
}

} // namespace

class tst_ScreenConnectDialogs : public QObject
{
    Q_OBJECT
private slots:
    void startNumberEmitsAndResets_data();
    void startNumberEmitsAndResets();
    void cardDialogEmitsTheSevenTexts_data();
    void cardDialogEmitsTheSevenTexts();
    void cardDialogRefuses_data();
    void cardDialogRefuses();
};

void tst_ScreenConnectDialogs::startNumberEmitsAndResets_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button"); // "ok", "cancel", "escape"
    // An empty list means the dialog must emit nothing in either round.
    QTest::addColumn<QList<int>>("emitted");

    QTest::newRow("ok") << "10" << "ok" << QList<int>{10};
    // 255 is taken whole, unlike "300" in the next row, where the third digit is refused and 30 is
    // left.
    QTest::newRow("ok at the top") << "255" << "ok" << QList<int>{255};
    // One byte: a third digit that passes 255 is not taken.
    QTest::newRow("past one byte") << "300" << "ok" << QList<int>{30};
    QTest::newRow("cancel") << "10" << "cancel" << QList<int>{};
    QTest::newRow("escape") << "10" << "escape" << QList<int>{};
}

// Each round shows the dialog, replaces the spin box value with the typed text, closes it the
// chosen way and checks that it is hidden, reset to 1 and has emitted exactly the expected values.
void tst_ScreenConnectDialogs::startNumberEmitsAndResets()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QList<int>, emitted);

    ChangeStartNumDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("修改起始编号"));
    QList<int> got;
    // Collects every ChangeStartNum value for the current round; it is cleared at the end of each
    // round so the two rounds are compared separately.
    connect(&dlg, &ChangeStartNumDlg::ChangeStartNum, &dlg, [&got](int n) { got << n; });
    auto *spin = child<QSpinBox>(&dlg, "spinBox_StartNum");

    // Twice: the second opening must start from 1 again, whatever the first one ended with.
    for (int round = 0; round < 2; ++round) {
        dlg.show();
        QCOMPARE(spin->value(), 1);
        // Without the selection the keys would be added to the initial 1, so typing "10" would
        // give 110 instead of 10.
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        if (button == QLatin1String("ok"))
            QTest::mouseClick(child<QPushButton>(&dlg, "pushButton_OK"), Qt::LeftButton);
        else if (button == QLatin1String("cancel"))
            QTest::mouseClick(child<QPushButton>(&dlg, "pushButton_Cancel"), Qt::LeftButton);
        else
            QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        // Checked after closing, not just on the next show, so the reset happens whether the
        // dialog was accepted, cancelled or escaped.
        QCOMPARE(spin->value(), 1);
        QCOMPARE(got, emitted);
        got.clear();
    }
}

// Each row gives the mode, the seven texts to type, and the single string that the signal must
// produce.
void tst_ScreenConnectDialogs::cardDialogEmitsTheSevenTexts_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("emitted");

    QTest::newRow("add") << false << QStringList{"1", "2", "3", "0", "128", "256", "64"} << "Add: 1 2 3 0 128 256 64";
    // The upper bounds that are still accepted: 255 for both card numbers, 4 for the port and
    // 65535 for coordinates and sizes.
    QTest::newRow("add at the limits") << false << QStringList{"255", "4", "255", "65535", "65535", "65535", "65535"}
                                       << "Add: 255 4 255 65535 65535 65535 65535";
    // The emission carries normalised numbers: " 1" and "01" both go out as 1 and "7 " as 7, while
    // the fields themselves keep the raw text.
    QTest::newRow("add, spaces and zeros") << false << QStringList{" 1", "01", "7 ", "0", "0", "1", "1"}
                                           << "Add: 1 1 7 0 0 1 1";
    QTest::newRow("edit") << true << QStringList{"2", "4", "9", "1920", "1080", "128", "128"}
                          << "Edit: 2 4 9 1920 1080 128 128";
}

// Sets the mode, checks the title and the button text that go with it, types a full row, presses
// the one button and checks the emission, the absence of any message box, the visibility and the
// fields.
void tst_ScreenConnectDialogs::cardDialogEmitsTheSevenTexts()
{
    QFETCH(bool, edit);
    QFETCH(QStringList, typed);
    QFETCH(QString, emitted);

    ScriptedDialogs boxes;
    CplxScrnRecvCardSet dlg;
    dlg.setDialogs(&boxes);
    const QStringList *got = recordEmissions(&dlg);
    // Prefill for edit mode; comparing it with shown proves that setEditMode fills the fields in
    // kFieldNames order before type overwrites them.
    const QStringList row{"1", "3", "5", "10", "20", "30", "40"};
    if (edit) {
        dlg.setEditMode(row);
        QCOMPARE(shown(&dlg), row);
    } else {
        dlg.setAddMode();
    }
    QCOMPARE(dlg.windowTitle(), edit ? QStringLiteral("编辑接收卡") : QStringLiteral("添加接收卡"));
    auto *button = child<QPushButton>(&dlg, "pushButton_AddOrOk");
    QCOMPARE(button->text(), edit ? QStringLiteral("确定") : QStringLiteral("添加"));

    dlg.show();
    type(&dlg, typed);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(*got, QStringList{emitted});
    QCOMPARE(boxes.log, QStringList());
    // Adding keeps the dialog and its fields for the next card; OK on an edit closes it.
    QCOMPARE(dlg.isVisible(), !edit);
    // Compared with the raw typed text, so " 1" is still shown with its space even though it was
    // emitted as 1.
    QCOMPARE(shown(&dlg), typed);
}

// Each row names the mode, the index of the one bad field, its text, and the exact warning
// expected.
void tst_ScreenConnectDialogs::cardDialogRefuses_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("sending card 0") << false << 0 << "0" << "发送卡编号 0 超出范围（1～255）！";
    QTest::newRow("sending card 256") << false << 0 << "256" << "发送卡编号 256 超出范围（1～255）！";
    QTest::newRow("port 0") << false << 1 << "0" << "网口编号 0 超出范围（1～4）！";
    QTest::newRow("port 5") << true << 1 << "5" << "网口编号 5 超出范围（1～4）！";
    QTest::newRow("card 0") << false << 2 << "0" << "接收卡编号 0 超出范围（1～255）！";
    QTest::newRow("card 256") << true << 2 << "256" << "接收卡编号 256 超出范围（1～255）！";
    QTest::newRow("x negative") << false << 3 << "-1" << "起始X坐标 -1 超出范围（0～65535）！";
    QTest::newRow("y 65536") << false << 4 << "65536" << "起始Y坐标 65536 超出范围（0～65535）！";
    QTest::newRow("width 0") << false << 5 << "0" << "宽度 0 超出范围（1～65535）！";
    QTest::newRow("height 65536") << true << 6 << "65536" << "高度 65536 超出范围（1～65535）！";
    // A value too large to parse is reported as not an integer rather than as out of range.
    QTest::newRow("height huge") << false << 6 << "99999999999999999999" << "高度“99999999999999999999”不是整数！";
    QTest::newRow("not a number") << false << 3 << "12a" << "起始X坐标“12a”不是整数！";
    QTest::newRow("decimal") << true << 5 << "1.5" << "宽度“1.5”不是整数！";
    // An empty field gets its own request-to-fill message instead of a range or integer message.
    QTest::newRow("empty") << false << 2 << "" << "请填写接收卡编号！";
}

// Nothing is emitted, the dialog stays open and the user's entries stay as typed.
void tst_ScreenConnectDialogs::cardDialogRefuses()
{
    QFETCH(bool, edit);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, message);

    ScriptedDialogs boxes;
    CplxScrnRecvCardSet dlg;
    dlg.setDialogs(&boxes);
    const QStringList *got = recordEmissions(&dlg);
    // The prefill is overwritten by type below; it only puts the dialog into edit mode, so both
    // modes are refused the same way.
    if (edit)
        dlg.setEditMode({"1", "1", "1", "0", "0", "128", "128"});
    dlg.show();
    // A row that is valid on its own; only the field under test is replaced, so exactly one
    // warning is expected.
    QStringList typed{"1", "2", "3", "0", "0", "128", "64"};
    typed[field] = value;
    type(&dlg, typed);
    QTest::mouseClick(child<QPushButton>(&dlg, "pushButton_AddOrOk"), Qt::LeftButton);
    // One entry, the warning title joined to the message, so the dialog stops at the first bad
    // field and raises no second box.
    QCOMPARE(boxes.log, QStringList{QStringLiteral("警告|") + message});
    QCOMPARE(*got, QStringList());
    QVERIFY(dlg.isVisible());
    QCOMPARE(shown(&dlg), typed);
}

QTEST_MAIN(tst_ScreenConnectDialogs)
#include "tst_ScreenConnectDialogs.moc"
