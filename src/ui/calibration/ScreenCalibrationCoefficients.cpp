// The calibration page's coefficients on the cards: read-back and its saving, the global
// colour coefficients, and the light-board flash.
#include "ScreenCalibration.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSpinBox>

#include "calibration/CoefficientFile.h"
#include "calibration/CorrectionFrames.h"
#include "common/Dialogs.h"
#include "ui_ScreenCalibration.h"

// Uses the category defined with the page's constructor, so these warnings share its filter.
Q_DECLARE_LOGGING_CATEGORY(lcCalibrationPage)

void ScreenCalibration::on_Btn_ReadCoef_clicked()
{
    const int rows = ui->spinBox_PixelRowAmount->value();
    const int columns = ui->spinBox_PixelColumnAmount->value();
    // Both counts must be at least 1, because they size the read-back list.
    if (rows < 1 || columns < 1) {
        warn(tr("请先配置箱体的像素行数和列数！"));
        return;
    }
    // Starts collecting for this size before the list goes out, so the replies that follow are
    // taken against it.
    m_readBack.start(rows, columns);
    emit Send(CorrectionFrames::readBackList(rows, columns, m_productName));
}

void ScreenCalibration::on_Btn_SaveReadCoef_clicked()
{
    if (!m_readBack.hasData()) {
        warn(tr("请先回读矫正系数，再保存回读数据！"));
        return;
    }
    // Suggests the name readAdjustCoef in the folder of the remembered file.
    m_dialogStart = QDir(rememberedDir()).filePath(QStringLiteral("readAdjustCoef"));
    const QString path = m_chooser.save(this, tr("另存为"), tr("亮色度矫正系数(*.txt)"));
    if (path.isEmpty())
        return;
    QString error;
    // The detailed error goes to the log; the user sees only a short notice.
    if (!CoefficientFile::append(path, m_readBack.blocks(), &error)) {
        qCWarning(lcCalibrationPage).noquote() << error;
        dialogs()->warning(this, tr("提示"), tr("不能打开"));
    }
}

QList<QSpinBox *> ScreenCalibration::coefficientBoxes() const
{
    // This order is the index order of GlobalCoefficients::values; both globalCoefficients and
    // showGlobalCoefficients rely on it.
    return {ui->spinBox_Cr,  ui->spinBox_Cgr, ui->spinBox_Cbr, ui->spinBox_Crg, ui->spinBox_Cg,
            ui->spinBox_Cbg, ui->spinBox_Crb, ui->spinBox_Cgb, ui->spinBox_Cb};
}

GlobalCoefficients ScreenCalibration::globalCoefficients() const
{
    GlobalCoefficients c;
    const QList<QSpinBox *> boxes = coefficientBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        c.values[size_t(i)] = quint16(boxes.at(i)->value());
    return c;
}

void ScreenCalibration::showGlobalCoefficients(const QString &data)
{
    GlobalCoefficients c;
    // A reply that does not parse leaves every box as it was.
    if (!GlobalCoefficients::fromData(data, &c)) {
        qCWarning(lcCalibrationPage).noquote() << "3305" << data;
        warn(tr("全局校正系数应答数据错误！"));
        return;
    }
    const QList<QSpinBox *> boxes = coefficientBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setValue(c.values[size_t(i)]);
}

void ScreenCalibration::on_Btn_SetCalCoef_clicked()
{
    emit Send({CorrectionFrames::globalSetFrame(globalCoefficients())});
}

void ScreenCalibration::on_Btn_ReadCalCoef_clicked()
{
    emit Send({CorrectionFrames::globalReadFrame()});
}

void ScreenCalibration::on_Btn_SaveCalCoef_clicked()
{
    emit Send({CorrectionFrames::saveCalibrationFrame()});
}

void ScreenCalibration::on_Btn_LightBoardFlashSwitch_clicked()
{
    // The switch is what the cards took: a list that did not reach them leaves it as it was.
    const bool wanted = !m_flashOn;
    // From off, a press sends on. If that list never reaches the wall, m_flashOn stays false, and
    // the next press sends on again.
    m_sent.next([this, wanted](const ListOutcome &outcome) {
        if (outcome.reachedWall())
            m_flashOn = wanted;
    });
    emit Send({CorrectionFrames::flashSwitchFrame(wanted)});
}

void ScreenCalibration::on_Btn_Save_clicked()
{
    emit Send({CorrectionFrames::flashSaveFrame()});
}

void ScreenCalibration::on_Btn_LightBoardFlashDetect_clicked()
{
    // Cleared so that only the answer to this detect is shown.
    ui->label_FlashState->clear();
    emit Send({CorrectionFrames::flashDetectFrame()});
}
