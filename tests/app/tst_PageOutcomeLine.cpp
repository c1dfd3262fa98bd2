/*
 * With no links started the engine refuses any command list. The test uses that refusal to check
 * the window's outcome line: the reason appears under the screen page that sent the list, the line
 * hides on another page, and it comes back when the screen page is shown again. QuietDialogs
 * records box texts instead of showing them.
 */
#include <QtTest>
#include <QtWidgets>

#include "MainWindow.h"
#include "common/Dialogs.h"
#include "engine/CommandEngine.h"
#include "screen/ScreenConnect.h"
#include "settings/AppPaths.h"
#include "settings/AppSettings.h"

namespace {

// Appends the message text of every warning, critical and information box to the given list and
// answers each question with no, so no box blocks the test.
class QuietDialogs : public Dialogs
{
public:
    QStringList *texts;
    explicit QuietDialogs(QStringList *t) : texts(t) {}
    void warning(QWidget *, const QString &, const QString &x) override { texts->append(x); }
    void critical(QWidget *, const QString &, const QString &x) override { texts->append(x); }
    void information(QWidget *, const QString &, const QString &x) override { texts->append(x); }
    bool question(QWidget *, const QString &, const QString &) override { return false; }
};

} // namespace

// The pages without an outcome text of their own get one under them from the window.
class tst_PageOutcomeLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refusedListIsShownUnderItsPageOnly();

private:
    QTemporaryDir m_programDir;
};

void tst_PageOutcomeLine::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Q_INIT_RESOURCE(krm_resources);
    qRegisterMetaType<PROD_TYPE>("PROD_TYPE");
    QVERIFY(m_programDir.isValid());
    AppPaths::setProgramDirOverride(m_programDir.path());
    AppSettings::registry()->clear();
}

void tst_PageOutcomeLine::refusedListIsShownUnderItsPageOnly()
{
    MainWindow::StartOptions options;
    options.startLinks = false; // no controller: the engine refuses every list
    MainWindow window(options);
    QStringList boxes;
    window.setDialogs(std::make_unique<QuietDialogs>(&boxes));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *line = window.findChild<QLabel *>(QStringLiteral("labelPageOutcome"));
    QVERIFY(line);
    // Hidden until some page has an outcome to show.
    QVERIFY(!line->isVisible());

    auto *screen = qobject_cast<ScreenConnect *>(window.page(MainWindow::Page::ScreenConnect));
    window.SlotClickedMenu(1, 0, 0);
    // The spy is made before the emit and counted right after it with no wait, since the refusal
    // is signalled while the emit runs.
    QSignalSpy aborted(window.engine(), &CommandEngine::listAborted);
    emit screen->Send({QStringLiteral("55aa000100fe0100000000010000000000010000")});
    QCOMPARE(aborted.size(), 1);
    const QString reason = aborted.first().first().toString();
    QVERIFY(!reason.isEmpty());
    // The line is the failure prefix followed by the engine's own reason.
    QCOMPARE(line->text(), QStringLiteral("发送失败：%1").arg(reason));
    QVERIFY(line->isVisible());

    // Another page has nothing to say; coming back shows the screen page's outcome again.
    window.SlotClickedMenu(2, 1, 0);
    QVERIFY(!line->isVisible());
    window.SlotClickedMenu(1, 0, 0);
    QCOMPARE(line->text(), QStringLiteral("发送失败：%1").arg(reason));
    QVERIFY(line->isVisible());
}

QTEST_MAIN(tst_PageOutcomeLine)
#include "tst_PageOutcomeLine.moc"
