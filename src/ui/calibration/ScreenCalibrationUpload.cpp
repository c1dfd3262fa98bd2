// The calibration page's coefficient files: choosing a text file or a coefficient database,
// the cabinet catalogue, the uploads and the copy of a coefficient file.
#include "ScreenCalibration.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include "calibration/CoefficientFile.h"
#include "calibration/CorrectionFrames.h"
#include "common/Dialogs.h"
#include "ui_ScreenCalibration.h"

Q_DECLARE_LOGGING_CATEGORY(lcCalibrationPage)

namespace {
QString fileTime(const QDateTime &time)
{
    // An invalid time, such as a birth time the file system does not keep, leaves the field empty.
    return time.isValid() ? time.toString(QStringLiteral("yyyy.MM.dd hh：mm：ss")) : QString();
}

QString coefficientFilters()
{
    return ScreenCalibration::tr("校正系数文本文件(*.txt);;校正系数数据库文件(*.db)");
}
} // namespace

void ScreenCalibration::on_Btn_Browse_clicked()
{
    m_dialogStart = rememberedFile();
    const QString path = m_chooser.open(this, tr("打开校正系数文件"), coefficientFilters());
    if (path.isEmpty())
        return;
    // Remembered before the file is opened, so even a database that fails to open becomes the next
    // dialog's starting place.
    remember(path);

    // Either test makes it a database; "coef.DB" counts by its suffix alone.
    const bool database = CoefficientDatabase::isDatabaseFile(path)
                          || QFileInfo(path).suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) == 0;
    // A database that does not open leaves the page with the file it had.
    if (database && !openDatabase(path))
        return;
    // A text file drops any open database and empties the cabinet list, so a later database upload
    // finds no cabinet.
    if (!database) {
        m_database.reset();
        m_cabinets.clear();
        showCabinets();
    }
    showFile(path);
    // Changing the index runs the source slot, which enables the cabinet list only for a database.
    ui->comboBox_DataSource->setCurrentIndex(database ? Database : TextFile);
}

void ScreenCalibration::showFile(const QString &path)
{
    m_filePath = path;
    const QFileInfo info(path);
    ui->lineEdit_FilePath->setText(QDir::toNativeSeparators(path));
    ui->lineEdit_FileCreatedTime->setText(fileTime(info.birthTime()));
    ui->lineEdit_FileModifiedTime->setText(fileTime(info.lastModified()));
    ui->lineEdit_FileLastReadTime->setText(fileTime(info.lastRead()));
}

bool ScreenCalibration::openDatabase(const QString &path)
{
    // Opened into a local object first, so a failure keeps the previous database and cabinets.
    auto database = std::make_unique<CoefficientDatabase>();
    QString error;
    QList<CoefficientDatabase::Cabinet> cabinets;
    if (!database->open(path, &error) || !database->cabinets(&cabinets, &error)) {
        // Falls back to a generic message when the database reports no error text.
        warn(error.isEmpty() ? tr("当前选择数据库打开失败") : error);
        return false;
    }
    m_database = std::move(database);
    m_cabinets = cabinets;
    showCabinets();
    return true;
}

void ScreenCalibration::showCabinets()
{
    // Blocked so that clearing and refilling do not call cabinetChosen and overwrite the spin
    // boxes.
    const QSignalBlocker block(ui->listWidget_CabinetList);
    ui->listWidget_CabinetList->clear();
    for (const CoefficientDatabase::Cabinet &c : qAsConst(m_cabinets))
        ui->listWidget_CabinetList->addItem(c.name);
}

void ScreenCalibration::cabinetChosen(int row)
{
    if (row < 0 || row >= m_cabinets.size())
        return;
    const CoefficientDatabase::Cabinet &c = m_cabinets.at(row);
    // These spin box changes also store the cabinet size through their valueChanged slots.
    ui->spinBox_BoxID->setValue(c.id);
    ui->spinBox_PixelColumnAmount->setValue(c.columns);
    ui->spinBox_PixelRowAmount->setValue(c.rows);
}

void ScreenCalibration::on_comboBox_DataSource_currentIndexChanged(int index)
{
    const bool database = index == Database;
    ui->listWidget_CabinetList->setEnabled(database);
    ui->Btn_UploadCeoFromDB->setEnabled(database);
}

void ScreenCalibration::on_Btn_Upload_clicked()
{
    if (ui->comboBox_DataSource->currentIndex() == Database)
        uploadFromDatabase();
    else
        uploadFromTextFile();
}

void ScreenCalibration::on_Btn_UploadCeoFromDB_clicked()
{
    uploadFromDatabase();
}

void ScreenCalibration::uploadFromTextFile()
{
    // The control checks run before the file is read, so a bad setting is reported even when the
    // file is fine.
    if (refuse(CorrectionChecks::firstProblem(upload())))
        return;
    QStringList blocks;
    QString error;
    if (!CoefficientFile::load(m_filePath, &blocks, &error)) {
        warn(error);
        return;
    }
    sendUpload(blocks);
}

void ScreenCalibration::uploadFromDatabase()
{
    if (refuse(CorrectionChecks::firstProblem(upload())))
        return;
    const int row = ui->listWidget_CabinetList->currentRow();
    // Needs an open database and a selected row inside the catalogue.
    if (!m_database || row < 0 || row >= m_cabinets.size()) {
        warn(tr("请先在箱体列表中选择箱体！"));
        return;
    }
    QStringList blocks;
    QString error;
    if (!m_database->blocks(m_cabinets.at(row).id, &blocks, &error)) {
        warn(error);
        return;
    }
    sendUpload(blocks);
}

void ScreenCalibration::sendUpload(const QStringList &blocks)
{
    const QStringList frames = CorrectionFrames::uploadList(blocks, m_productName);
    // The blocks are captured by value, so the trace logs exactly this upload's blocks, and only
    // once the list reached the wall.
    m_sent.next([this, blocks](const ListOutcome &outcome) {
        if (!outcome.reachedWall())
            return;
        QString error;
        // The trace records what the cards took; one that cannot be written does not undo the transfer.
        if (!CoefficientFile::appendToSentLog(blocks, &error)) {
            qCWarning(lcCalibrationPage).noquote() << error;
            dialogs()->warning(this, tr("提示"), tr("不能打开"));
        }
    });
    emit Send(frames);
}

void ScreenCalibration::on_Btn_SaveCoef_clicked()
{
    if (m_filePath.isEmpty()) {
        warn(tr("请选择亮色度校正文件！"));
        return;
    }
    // The save dialog opens on the current file's own name and folder.
    m_dialogStart = m_filePath;
    const QString target = m_chooser.save(this, tr("保存校正数据"), coefficientFilters());
    if (!target.isEmpty())
        copyCoefficientFile(target);
}

void ScreenCalibration::copyCoefficientFile(const QString &target)
{
    // Read whole, then replace the target in one step: a failed copy leaves the old target.
    QFile source(m_filePath);
    if (!source.open(QIODevice::ReadOnly)) {
        qCWarning(lcCalibrationPage).noquote() << m_filePath << source.errorString();
        warn(tr("拷贝文件失败！"));
        return;
    }
    const QByteArray content = source.readAll();
    QSaveFile out(target);
    // Each step runs only when the one before it succeeded, so commit is reached only after a full
    // write. An uncommitted QSaveFile is discarded when it is destroyed.
    if (source.error() != QFileDevice::NoError || !out.open(QIODevice::WriteOnly) || out.write(content) != content.size()
        || !out.commit()) {
        qCWarning(lcCalibrationPage).noquote() << m_filePath << "->" << target << source.errorString() << out.errorString();
        warn(tr("拷贝文件失败！"));
    }
}
