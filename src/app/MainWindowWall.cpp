/*
 * Backs up the whole wall to a folder and restores it from one, starting from buttons on the main
 * window. Both actions require an open serial link and at least one detected board. Each asks for
 * a folder, shows a busy, non-cancellable progress dialog, and drives a WallReader or WallRestore
 * over the engine and serial link. The reader's result becomes a manifest saved in the folder. A
 * restore plans its steps from that folder, refuses a different board count, and reports read-back
 * differences. Each finished handler schedules deletion of its worker and its progress dialog.
 */
#include "MainWindow.h"

#include <QDateTime>
#include <QDir>
#include <QProgressDialog>

#include "common/Dialogs.h"
#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "link/SerialLink.h"
#include "screen/ConnectionFile.h"
#include "wall/WallBncScreen.h"
#include "wall/WallManifest.h"
#include "wall/WallParts.h"
#include "wall/WallReader.h"
#include "wall/WallRestore.h"

namespace {

// Busy, not cancellable: the engine's list in flight must end on its own.
QProgressDialog *wallProgress(QWidget *parent, const QString &title)
{
    auto *progress = new QProgressDialog(parent);
    progress->setObjectName(QStringLiteral("progressDialog_Wall"));
    progress->setWindowTitle(title);
    progress->setCancelButton(nullptr);
    // A 0..0 range shows a busy indicator instead of a percentage, and a zero minimum duration
    // shows the dialog at once.
    progress->setRange(0, 0);
    progress->setMinimumDuration(0);
    progress->setWindowModality(Qt::WindowModal);
    progress->show();
    return progress;
}

// At most this many lines of a list in a message box; the rest is counted.
QString shortList(const QStringList &lines)
{
    // For example, 15 lines give the first 12 and then "… (+3)".
    constexpr int kShown = 12;
    QStringList shown = lines.mid(0, kShown);
    if (lines.size() > kShown)
        shown << QStringLiteral("… (+%1)").arg(lines.size() - kShown);
    return shown.join(QLatin1Char('\n'));
}

} // namespace

bool MainWindow::wallConnected()
{
    // Both conditions are needed: an open port with no detected boards is refused too.
    if (!m_serialLink->isOpen() || m_detector->connectedBoardCount() <= 0) {
        m_dialogs->warning(this, tr("警告"), tr("请先连接系统！"));
        return false;
    }
    return true;
}

void MainWindow::on_pushButton_WallBackup_clicked()
{
    if (!wallConnected())
        return;
    const QString folder = m_dialogs->existingDirectory(this, tr("备份整屏"));
    if (folder.isEmpty())
        return;
    // Hidden entries count toward "not empty", but . and .. do not. Declining the question ends
    // the backup before anything is read.
    if (!QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
        && !m_dialogs->question(this, tr("备份整屏"), tr("文件夹不是空的，同名文件将被替换。是否继续？")))
        return;
    // A BNC wall's cutting tables cannot be read back: the connection file that was sent
    // stands for them; without one the backup has no screen part and says so.
    QString screenFile;
    // Only BNC walls ask for a file. Cancelling the picker leaves screenFile empty, and the backup
    // goes on, with the reader given the reason text instead.
    if (m_prodType == PROD_TYPE_BNC) {
        screenFile = m_dialogs->openFileName(this, tr("选择已发送的显示屏连接配置文件"), ConnectionFile::fileFilter());
        QString error;
        if (!screenFile.isEmpty() && WallBncScreen::frames(screenFile, &error).isEmpty()) {
            m_dialogs->warning(this, tr("备份整屏"), error);
            return;
        }
    }
    QProgressDialog *progress = wallProgress(this, tr("备份整屏"));
    auto *reader = new WallReader(m_engine, m_serialLink, this);
    reader->setProductType(m_prodType);
    reader->setBncScreenFile(screenFile, tr("未选择已发送的连接文件，BNC切割表无法从屏体读回"));
    // The reader can ask for a reconnect. The detection result updates the engine's connected
    // state before it is passed back to the reader.
    reader->setReconnect([this](std::function<void(bool)> done) {
        m_detector->detectBoard(1, [this, done](bool found) {
            m_engine->setSystemConnected(found);
            done(found);
        });
    });
    connect(reader, &WallReader::progress, progress, &QProgressDialog::setLabelText);
    // deleteLater lets this handler still read the reader's manifest in this call; both objects go
    // away afterwards.
    connect(reader, &WallReader::finished, this, [this, reader, progress, folder](bool allRead) {
        progress->deleteLater();
        reader->deleteLater();
        WallManifest manifest = reader->manifest();
        // The reader's manifest is stamped here with a UTC time, the program version and the
        // serial port before it is saved.
        manifest.date = QDateTime::currentDateTimeUtc();
        manifest.programVersion = WallManifest::currentProgramVersion();
        manifest.link = QStringLiteral("serial:") + controllerPort();
        QString error;
        if (!manifest.save(folder, &error)) {
            m_dialogs->critical(this, tr("备份整屏"), error);
            return;
        }
        // The message counts the files listed in the manifest, not what was requested.
        QString text = tr("已保存%1个文件到 %2。").arg(manifest.files.size()).arg(folder);
        if (allRead) {
            m_dialogs->information(this, tr("备份整屏"), text);
            return;
        }
        QStringList failed;
        // Each failed part is shown as "label: reason", trimmed to twelve lines by shortList.
        for (const WallManifest::Failure &f : manifest.failed)
            failed << QStringLiteral("%1: %2").arg(WallParts::label(f.part, f.board), f.reason);
        m_dialogs->warning(this, tr("备份整屏"), text + QLatin1Char('\n') + tr("以下部分未能读取：") + QLatin1Char('\n') + shortList(failed));
    });
    reader->start(folder, m_detector->connectedBoardCount(), WallParts::all());
}

void MainWindow::on_pushButton_WallRestore_clicked()
{
    if (!wallConnected())
        return;
    const QString folder = m_dialogs->existingDirectory(this, tr("恢复整屏"));
    if (folder.isEmpty())
        return;
    QList<WallRestore::Step> steps;
    WallManifest manifest;
    QString error;
    // Only writable parts are planned. A folder that does not plan successfully stops here with
    // the planner's error.
    if (!WallRestore::plan(folder, WallParts::writable(), m_prodType, &steps, &manifest, &error)) {
        m_dialogs->warning(this, tr("恢复整屏"), error);
        return;
    }
    const int count = m_detector->connectedBoardCount();
    // The counts must match exactly. For example, a wall of 4 boards against a backup of 3 is
    // refused.
    if (manifest.boardCount != count) {
        m_dialogs->warning(this, tr("恢复整屏"), tr("屏体有%1块板卡，备份有%2块板卡，不能恢复。").arg(count).arg(manifest.boardCount));
        return;
    }
    if (!m_dialogs->question(this, tr("恢复整屏"),
                             tr("将写入%1块板卡：").arg(count) + QLatin1Char('\n') + shortList(WallRestore::describe(steps))
                                 + QLatin1Char('\n') + tr("是否继续？")))
        return;
    QProgressDialog *progress = wallProgress(this, tr("恢复整屏"));
    auto *restore = new WallRestore(m_engine, m_serialLink, this);
    restore->setProductType(m_prodType);
    connect(restore, &WallRestore::progress, progress, &QProgressDialog::setLabelText);
    // ok means written and read back equal to the backup. Parts listed as unverified add a note to
    // either message.
    connect(restore, &WallRestore::finished, this, [this, restore, progress](bool ok, const QString &error) {
        progress->deleteLater();
        restore->deleteLater();
        // Written but beyond the read back: a BNC wall's screen connection.
        const QString unverified = restore->unverified().isEmpty()
            ? QString()
            : QLatin1Char('\n') + tr("屏体连接已写入，未校验：BNC切割表无法读回。");
        if (ok) {
            m_dialogs->information(this, tr("恢复整屏"), tr("已写入，读回与备份一致。") + unverified);
            return;
        }
        QStringList lines;
        // Each read-back difference becomes one line, trimmed by shortList.
        for (const WallDiff::Difference &d : restore->differences())
            lines << d.text();
        m_dialogs->warning(this, tr("恢复整屏"),
                           tr("恢复未完成：%1").arg(error) + (lines.isEmpty() ? QString() : QLatin1Char('\n') + shortList(lines))
                               + unverified);
    });
    // count equals the manifest's board count here, because of the check above.
    restore->start(folder, steps, count);
}
