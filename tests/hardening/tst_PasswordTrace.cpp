/*
 * Runs the main window with a scripted dialog object, enters the three password-guarded modes with
 * one wrong and four right answers, then searches for the real password and the wrong guess in the
 * command view, in the text of every widget, in the dialog texts, in every log line and in every
 * readable settings file. A message handler installed in initTestCase collects the log lines from
 * every category at debug and info level into g_logLines. cleanupTestCase removes the handler and
 * resets the stored password.
 */
#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextEdit>
#include <QtTest>

#include "MainWindow.h"
#include "common/Dialogs.h"
#include "link/CommandViewPage.h"
#include "settings/AppPaths.h"
#include "settings/AppSettings.h"
#include "settings/PasswordSetting.h"

namespace {

// Filled by collect() for the whole run and read only at the end of passwordAppearsNowhere.
QStringList g_logLines;

void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Each line is "<category> <message>"; a null category gives an empty prefix, so the line
    // starts with a space.
    g_logLines << QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') + message;
}

// Answers password prompts from a queue and records every other dialog text.
class QueueDialogs : public Dialogs
{
public:
    // Both lists are owned by the test and must outlive this object; the window holds it after
    // setDialogs.
    explicit QueueDialogs(QStringList *answers, QStringList *shown) : m_answers(answers), m_shown(shown) {}
    void warning(QWidget *, const QString &t, const QString &x) override { *m_shown << t << x; }
    void critical(QWidget *, const QString &t, const QString &x) override { *m_shown << t << x; }
    void information(QWidget *, const QString &t, const QString &x) override { *m_shown << t << x; }
    bool question(QWidget *, const QString &t, const QString &x) override
    {
        *m_shown << t << x;
        // Every question is declined.
        return false;
    }
    QString password(QWidget *, const QString &t, const QString &label, bool *ok) override
    {
        *m_shown << t << label;
        *ok = !m_answers->isEmpty();
        // When the queue is empty, the prompt counts as cancelled and returns an empty string.
        return *ok ? m_answers->takeFirst() : QString();
    }

private:
    QStringList *m_answers;
    QStringList *m_shown;
};

} // namespace

class tst_PasswordTrace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void passwordAppearsNowhere();
};

void tst_PasswordTrace::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Q_INIT_RESOURCE(krm_resources);
    Q_INIT_RESOURCE(krm_translations);
    // Emptied so settings from an earlier run cannot affect the modes or the files checked at the
    // end.
    AppSettings::registry()->clear();
    // Every category at every level: a debug line is still a line someone may send us.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\n*.info=true"));
    qInstallMessageHandler(collect);
}

void tst_PasswordTrace::cleanupTestCase()
{
    qInstallMessageHandler(nullptr);
    PasswordSetting::reset();
}

void tst_PasswordTrace::passwordAppearsNowhere()
{
    const QString secret = QStringLiteral("Kx7-secret-Pw");
    const QString wrong = QStringLiteral("Wr0ng-guess-Zq");
    PasswordSetting::set(secret);

    // One answer per prompt, in the order of the five calls below: factory wrong then right, debug
    // right, developer wrong then right.
    QStringList answers{wrong, secret, secret, wrong, secret};
    QStringList shown;
    {
        MainWindow::StartOptions options;
        options.startLinks = false;
        MainWindow window(options);
        window.setDialogs(std::make_unique<QueueDialogs>(&answers, &shown));
        window.show();
        QSignalSpy modes(&window, &MainWindow::modeEntered);
        window.on_action_FactoryMode_triggered();  // wrong
        window.on_action_FactoryMode_triggered();  // right
        window.on_action_DebugMode_triggered();    // right
        window.SlotClickedMenu(7);                 // developer: wrong
        window.SlotClickedMenu(7);                 // developer: right
        // Only the three right answers enter a mode; the two wrong ones enter none.
        QCOMPARE(modes.count(), 3);
        // An empty queue shows each of the five calls asked exactly once.
        QVERIFY(answers.isEmpty());

        auto *view = window.findChild<CommandViewPage *>();
        QVERIFY(view);
        const QString commandView = view->contents();
        QVERIFY(!commandView.contains(secret) && !commandView.contains(wrong));
        // Every text any widget of the window shows.
        for (QWidget *w : QApplication::allWidgets()) {
            // Window title, tooltip and status tip are checked for every widget, plus the text of
            // each line edit, text edit and label.
            QStringList texts{w->windowTitle(), w->toolTip(), w->statusTip()};
            if (auto *e = qobject_cast<QLineEdit *>(w))
                texts << e->text();
            if (auto *e = qobject_cast<QPlainTextEdit *>(w))
                texts << e->toPlainText();
            if (auto *e = qobject_cast<QTextEdit *>(w))
                texts << e->toPlainText();
            if (auto *l = qobject_cast<QLabel *>(w))
                texts << l->text();
            const QString all = texts.join(QLatin1Char('\n'));
            QVERIFY2(!all.contains(secret) && !all.contains(wrong), qPrintable(w->objectName()));
        }
    }
    // Only the real password is searched for in the dialog texts.
    QVERIFY(!shown.join('\n').contains(secret));

    QVERIFY2(!g_logLines.isEmpty(), "nothing was logged: the check would prove nothing");
    for (const QString &line : qAsConst(g_logLines))
        QVERIFY2(!line.contains(secret) && !line.contains(wrong), qPrintable(line));

    // Written to disk first so that the file scan below sees the current settings.
    AppSettings::registry()->sync();
    const QStringList roots{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                            QFileInfo(AppSettings::registry()->fileName()).absolutePath()};
    int files = 0;
    for (const QString &root : roots) {
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // Files that cannot be opened are skipped, and only opened files are counted.
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ++files;
            const QByteArray bytes = f.readAll();
            QVERIFY2(!bytes.contains(secret.toUtf8()) && !bytes.contains(wrong.toUtf8()), qPrintable(f.fileName()));
        }
    }
    // At least one file must have been read, or the scan proves nothing.
    QVERIFY2(files > 0, "no settings file was found to check");
}

QTEST_MAIN(tst_PasswordTrace)
#include "tst_PasswordTrace.moc"
