#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// Each board's FPGA and MCU versions and cabinet record, read after detection.
class HardwareInfoPage : public QWidget
{
    Q_OBJECT
public:
    explicit HardwareInfoPage(QWidget *parent = nullptr);
    void clearBoards();
    void appendBoard(const QString &text);
    QString contents() const;
    void setReading(bool reading);

signals:
    void readRequested();
    // 0 MCU upgrade, 1 FPGA upgrade.
    void FirmwareUpgrade(int type);

private:
    QPlainTextEdit *m_view;
    QPushButton *m_read;
};
