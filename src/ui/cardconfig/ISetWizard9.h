#pragma once

#include <QVector>

#include "WizardStepDialog.h"

class ISetSettings;
#include "cardconfig/BoardInfo.h"
#include "cardconfig/WizardAnswers.h"

class PointWalkGrid;
class QComboBox;
class QLabel;

// Step 9, point walking: one point of the module is lit at a time and the user clicks the
// cell where it shows. The finished walk is written to "PosCal.dat" and sent as the row,
// column and IC tables.
class ISetWizard9 : public WizardStepDialog
{
    Q_OBJECT
public:
    ISetWizard9(ISetSettings *settings, QWidget *parent = nullptr);
    void enter() override;
    bool leave() override;

    // The program's folder when it may be written there, else the data folder (an installed
    // program's folder usually is read-only to its users).
    static QString defaultPositionFilePath();
    void setPositionFilePath(const QString &path) { m_positionFile = path; }
    QString positionFilePath() const;

    PointWalkGrid *grid() const { return m_grid; }
    const QVector<int> &clicks() const { return m_clicks; }

public slots:
    void cellClicked(int cell);
    void on_pushButton_Undo_clicked();
    void on_pushButton_Clear_clicked();
    void on_pushButton_SmartGenerate_clicked();
    void SendBphAddr(const QList<int> &addresses);

signals:
    // The walk is done and saved: the board it found.
    void finished(const BoardInfo &board);

private:
    void update();

    WizardAnswers m_answers;
    WizardLayout m_layout;
    QVector<int> m_addresses;
    QVector<int> m_clicks;
    PointWalkGrid *m_grid;
    QComboBox *m_corner;
    QLabel *m_progress;
    QString m_positionFile;
};
