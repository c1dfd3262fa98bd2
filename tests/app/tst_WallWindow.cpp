/*
 * Runs the main window against a krmsim simulator of three boards, where chain.ini gives board 2 a
 * different FPGA version, and checks the hardware page's version table and the system page's
 * whole-wall backup and restore. initTestCase seeds the wall with an adjustment and a custom gamma
 * through krmctl before the window opens, then waits until detection has listed board 3 and
 * stopped, so each slot starts from a detected, idle wall. All slots share that one window and
 * simulator and run in declaration order, and the BNC slot sets the product type back to HDMI once
 * its backups are done. WallDialogs answers every dialog from fields the test sets and collects
 * each message text in m_texts, which is what the slots check.
 */
#include <QtTest>

#include "MainWindow.h"
#include "common/Dialogs.h"
#include "common/KrmsimProcess.h"
#include "common/ProgramRun.h"
#include "adjust/ColourTemperature.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/GammaCurves.h"
#include "adjust/GammaFile.h"
#include "detect/HardwareInfoPage.h"
#include "detect/SystemDetector.h"
#include "screen/ConnectionFile.h"
#include "settings/AppPaths.h"
#include "wall/WallManifest.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Records every text; the folder dialog answers with `folder`, every question with Yes.
class WallDialogs : public Dialogs
{
public:
    // Not owned: it points at the test's m_texts, which outlives the dialogs.
    QStringList *texts;
    // The answer to every folder dialog; each slot sets it before clicking backup or restore.
    QString folder;
    QString screenFile; // the answer to the connection file dialog; empty: cancelled
    explicit WallDialogs(QStringList *t) : texts(t) {}
    void warning(QWidget *, const QString &, const QString &x) override { texts->append(x); }
    void critical(QWidget *, const QString &, const QString &x) override { texts->append(x); }
    void information(QWidget *, const QString &, const QString &x) override { texts->append(x); }
    // The question text is recorded before answering Yes, which is why the restore finds the
    // question at index 0 and the summary at index 1.
    bool question(QWidget *, const QString &, const QString &x) override
    {
        texts->append(x);
        return true;
    }
    QString existingDirectory(QWidget *, const QString &) override { return folder; }
    QString openFileName(QWidget *, const QString &, const QString &) override { return screenFile; }
};

} // namespace

// The system page's whole-wall backup and restore and the hardware page's version inventory,
// against krmsim on a pty: board 2 runs other firmware.
class tst_WallWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void versionsSideBySide();
    void backupThenRestore();
    void bncBackupTakesTheFileThatWasSent();

private:
    // The simulator's config, the seeded files and the backup folders all live in m_dir.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    // Handed to AppPaths as the program folder, so the window sees a fresh temporary folder.
    QTemporaryDir m_programDir;
    std::unique_ptr<KrmsimProcess> m_sim;
    QStringList m_texts;
    // Non-owning view of the dialogs after the window takes ownership; valid only while m_window
    // lives.
    WallDialogs *m_dialogs = nullptr;
    std::unique_ptr<MainWindow> m_window;
};

void tst_WallWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<PROD_TYPE>("PROD_TYPE");
    // Set before any window exists, so the first window already uses the override.
    AppPaths::setProgramDirOverride(m_programDir.path());
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMSIM or KRMCTL is not set (ctest sets them)");
    QFile config(path("chain.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // Only board 2 gets another FPGA version; versionsSideBySide expects exactly that board to be
    // marked.
    config.write("[Board2]\nFpgaVersion=3.0.1\n");
    config.close();
    m_sim = std::make_unique<KrmsimProcess>(m_dir.path());
    QVERIFY2(m_sim->start({"--boards", "3", "--config", path("chain.ini")}), qPrintable(m_sim->errorString()));

    // An adjustment and a custom gamma on the wall, so every part has something to keep.
    DisplayAdjustFile::Content adjust;
    adjust.model.brightness = 120;
    adjust.model.colourTempIndex = ColourTemperature::indexFromKelvin(6500);
    adjust.model.fixedGammaMode = 1;
    adjust.model.fixedGamma = 22;
    QVERIFY(DisplayAdjustFile::save(adjust, path("site.ini"), nullptr));
    GammaFile::Content gamma;
    gamma.params = CustomGammaParams{1, 8, 250, 16, 4095, 24, 2};
    QVERIFY(GammaCurves::custom(gamma.params, &gamma.table, nullptr));
    QVERIFY(GammaFile::save(gamma, path("site.gamdat"), nullptr));
    // Both files reach the wall through krmctl on the simulator's port, not through the window, so
    // the later backup has non-default content to keep.
    for (const QStringList &args : {QStringList{"adjust", "save", path("site.ini")},
                                    QStringList{"gamma", "send", path("site.gamdat")}}) {
        const ProgramRun r = m_sim->krmctl(QStringList{"--port", m_sim->port()} + args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    }

    MainWindow::StartOptions options;
    options.serverPort = 0;
    // The window is given path("tty") in m_dir, the folder the simulator was started in, and opens
    // it with no delay.
    options.extraPorts = QStringList{path("tty")};
    options.autoOpenDelayMs = 0;
    m_window = std::make_unique<MainWindow>(options);
    auto dialogs = std::make_unique<WallDialogs>(&m_texts);
    // Taken before the move, since the unique_ptr is empty afterwards.
    m_dialogs = dialogs.get();
    m_window->setDialogs(std::move(dialogs));
    auto *info = qobject_cast<HardwareInfoPage *>(m_window->page(MainWindow::Page::HardwareInfo));
    // Up to 30 s for the hardware page to list board 3 and for detection to finish; the slots read
    // the table and press buttons assuming both.
    QVERIFY(QTest::qWaitFor([&] { return info->contents().contains("板卡3,") && !m_window->detector()->isRunning(); },
                            30000));
}

void tst_WallWindow::cleanupTestCase()
{
    // The window goes before the simulator it is linked to.
    m_window.reset();
    m_sim.reset();
}

void tst_WallWindow::versionsSideBySide()
{
    auto *info = qobject_cast<HardwareInfoPage *>(m_window->page(MainWindow::Page::HardwareInfo));
    auto *table = info->findChild<QTableWidget *>("tableWidget_Versions");
    QVERIFY(table);
    // One row per board: row 1 is board 2, whose version comes from chain.ini.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("3.0.1"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("2.1"));
    // The column after the version matches between boards 1 and 2; only the version differs.
    QCOMPARE(table->item(0, 2)->text(), table->item(1, 2)->text());
    // Marked boards are numbered from 1, so row 1 appears as board 2.
    QCOMPARE(info->markedBoards(), QList<int>{2});
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("与其他板卡不同"));
}

void tst_WallWindow::backupThenRestore()
{
    const QString folder = path("wall");
    QVERIFY(QDir().mkpath(folder));
    m_dialogs->folder = folder;
    m_texts.clear();
    auto *backup = m_window->findChild<QPushButton *>("pushButton_WallBackup");
    QVERIFY(backup);
    backup->click();
    // Up to 60 s: the summary text only arrives once the backup has finished.
    QTRY_VERIFY_WITH_TIMEOUT(!m_texts.isEmpty(), 60000);
    // 16 = 3 boards × (4 parts + 1 package) + 1 screen file.
    QCOMPARE(m_texts, QStringList{QStringLiteral("已保存16个文件到 %1。").arg(folder)}); // 4 parts and a package per board, and the screen
    WallManifest manifest;
    QString error;
    QVERIFY2(WallManifest::load(folder, &manifest, &error), qPrintable(error));
    // Nothing is expected to be reported for a folder just written.
    QCOMPARE(manifest.verify(folder), QStringList());
    QCOMPARE(manifest.boardCount, 3);

    m_texts.clear();
    // The restore reads from the same folder, still set in m_dialogs->folder.
    m_window->findChild<QPushButton *>("pushButton_WallRestore")->click();
    // The question first, naming the boards, then the summary once the read back compared.
    QTRY_VERIFY_WITH_TIMEOUT(m_texts.size() >= 2, 60000);
    QVERIFY2(m_texts.at(0).startsWith(QStringLiteral("将写入3块板卡：")), qPrintable(m_texts.at(0)));
    QVERIFY2(m_texts.at(0).contains(QStringLiteral("板卡2 rcfg")), qPrintable(m_texts.at(0)));
    QCOMPARE(m_texts.at(1), QStringLiteral("已写入，读回与备份一致。"));
}

// On a BNC product the cutting tables cannot be read back: the backup asks for the connection
// file that was sent and keeps it; cancelled, the summary names the screen part as not read.
void tst_WallWindow::bncBackupTakesTheFileThatWasSent()
{
    // A BNC product changes what the backup does with the screen part.
    m_window->SlotSetProdType(PROD_TYPE_BNC);
    StandardScreen screen;
    screen.columns = 2;
    screen.rows = 1;
    screen.cardWidth = 64;
    screen.cardHeight = 32;
    screen.cells[2] = {QPoint(1, 0), QPoint(0, 0)};
    QString error;
    QVERIFY(ConnectionFile::save(screen, screen.cells[2], path("bnc-sent.ini"), &error));

    const QString cancelled = path("bnc-cancelled");
    QVERIFY(QDir().mkpath(cancelled));
    m_dialogs->folder = cancelled;
    // First backup: no connection file chosen, so the last text must name the screen part as not
    // read.
    m_dialogs->screenFile.clear();
    m_texts.clear();
    m_window->findChild<QPushButton *>("pushButton_WallBackup")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_texts.isEmpty(), 60000);
    QVERIFY2(m_texts.last().contains(QStringLiteral("screen: 未选择已发送的连接文件")), qPrintable(m_texts.last()));

    const QString kept = path("bnc-kept");
    QVERIFY(QDir().mkpath(kept));
    m_dialogs->folder = kept;
    m_dialogs->screenFile = path("bnc-sent.ini");
    m_texts.clear();
    m_window->findChild<QPushButton *>("pushButton_WallBackup")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_texts.isEmpty(), 60000);
    // Set back to HDMI straight after the backup finishes, before any check below can return
    // early.
    m_window->SlotSetProdType(PROD_TYPE_HDMI);
    // Still 16 files: the chosen connection file fills the screen part's place.
    QCOMPARE(m_texts, QStringList{QStringLiteral("已保存16个文件到 %1。").arg(kept)});
    WallManifest manifest;
    QVERIFY2(WallManifest::load(kept, &manifest, &error), qPrintable(error));
    QCOMPARE(manifest.product, QStringLiteral("bnc"));
    QFile sent(path("bnc-sent.ini"));
    QFile copy(QDir(kept).filePath("screen.ini"));
    QVERIFY(sent.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    // The kept screen.ini must equal the chosen file byte for byte.
    QCOMPARE(copy.readAll(), sent.readAll());
}

QTEST_MAIN(tst_WallWindow)
#include "tst_WallWindow.moc"
