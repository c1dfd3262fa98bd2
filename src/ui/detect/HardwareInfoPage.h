#pragma once

#include <QList>
#include <QWidget>

#include "wall/VersionInventory.h"

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// Each board's FPGA and MCU versions and cabinet record, read after detection.
class HardwareInfoPage : public QWidget
{
    Q_OBJECT
public:
    explicit HardwareInfoPage(QWidget *parent = nullptr);
    void clearBoards();
    void appendBoard(const QString &text);
    // One board's versions into the side-by-side table; boards that differ from the rest are marked.
    void addVersions(const VersionInventory::Board &board);
    // Board numbers the table marks as differing, in table order.
    QList<int> markedBoards() const;
    QString contents() const;
    void setReading(bool reading);

signals:
    void readRequested();
    // 0 MCU upgrade, 1 FPGA upgrade.
    void FirmwareUpgrade(int type);

private:
    void showVersions();

    QPlainTextEdit *m_view;
    QTableWidget *m_versions;
    QList<VersionInventory::Board> m_boards;
    QPushButton *m_read;
};
