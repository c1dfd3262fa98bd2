#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include "WizardAnswers.h"

// The smart-setting record: the wizard's steps write their answers here and later steps, the
// configuration page and the dialogs around it read them. The application makes one and hands it
// to the pages; it outlives them so a closing page can still read it.
class ISetSettings : public QObject
{
    Q_OBJECT
public:
    explicit ISetSettings(QObject *parent = nullptr) : QObject(parent) {}

    void reset();

    const WizardAnswers &answers() const { return m_answers; }
    void setAnswers(const WizardAnswers &a) { m_answers = a; }

    int getModuleChip() const { return m_answers.moduleChip; }
    void setModuleChip(int v) { m_answers.moduleChip = v; }
    int getDataType() const { return m_answers.dataType; }
    void setDataType(int v) { m_answers.dataType = v; }
    int getOEPolarity() const { return m_answers.oePolarity; }
    void setOEPolarity(int v) { m_answers.oePolarity = v; }
    int getBoardType() const { return m_answers.boardType; }
    void setBoardType(int v) { m_answers.boardType = v; }
    int getChipsPerGroup() const { return m_answers.chipsPerGroup; }
    void setChipsPerGroup(int v) { m_answers.chipsPerGroup = v; }
    int getPoints() const { return m_answers.points; }
    void setPoints(int v) { m_answers.points = v; }
    int getDecoding() const { return m_answers.decoding; }
    void setDecoding(int v) { m_answers.decoding = v; }
    int getScan() const { return m_answers.scan; }
    void setScan(int v) { m_answers.scan = v; }
    int getModuleRows() const { return m_answers.moduleRows; }
    void setModuleRows(int v) { m_answers.moduleRows = v; }
    int getModuleColumns() const { return m_answers.moduleColumns; }
    void setModuleColumns(int v) { m_answers.moduleColumns = v; }
    int getDirection() const { return m_answers.direction; }
    void setDirection(int v) { m_answers.direction = v; }
    int getHub() const { return m_answers.hub; }
    void setHub(int v) { m_answers.hub = v; }
    int getAfterGlow() const { return m_answers.afterGlow; }
    void setAfterGlow(int v) { m_answers.afterGlow = v; }
    int getDisplay() const { return m_answers.display; }
    void setDisplay(int v) { m_answers.display = v; }
    // States 1 to 4; other numbers read as -1 and are not kept.
    int getStateColour(int state) const { return m_answers.stateColours.value(state - 1, -1); }
    void setStateColour(int state, int colour);
    int getLitRows() const { return m_answers.litRows; }
    void setLitRows(int v) { m_answers.litRows = v; }
    int getCorner() const { return m_answers.corner; }
    void setCorner(int v) { m_answers.corner = v; }

    // The module's inner size found in step 5.
    int getInterXSize() const { return m_interXSize; }
    void setInterXSize(int v) { m_interXSize = v; }
    int getInterYSize() const { return m_interYSize; }
    void setInterYSize(int v) { m_interYSize = v; }

    // Point walking: the cell clicked for each lit point, and the tables built from them.
    const QVector<int> &getPositionList() const { return m_positions; }
    void setPositionList(const QVector<int> &v) { m_positions = v; }
    QString getStrAdjustRow() const { return m_strAdjustRow; }
    void setStrAdjustRow(const QString &v) { m_strAdjustRow = v; }
    QString getStrAdjustColumn() const { return m_strAdjustColumn; }
    void setStrAdjustColumn(const QString &v) { m_strAdjustColumn = v; }
    QString getStrAdjustIC() const { return m_strAdjustIC; }
    void setStrAdjustIC(const QString &v) { m_strAdjustIC = v; }

signals:
    // The wizard has finished and its result is in the configuration.
    void iSetComplete();
    // Someone asks the configuration page to send what the wizard set.
    void sendSettings();

private:
    WizardAnswers m_answers;
    int m_interXSize = 0;
    int m_interYSize = 0;
    QVector<int> m_positions;
    QString m_strAdjustRow;
    QString m_strAdjustColumn;
    QString m_strAdjustIC;
};
