/*
 * Shows what a hardware read returns: a read-only text log of each board's record and a
 * four-column table of each board's FPGA and MCU versions, with rows highlighted for boards that
 * VersionInventory::odd reports as differing. The read and upgrade buttons only emit signals; the
 * caller runs the work, feeds results back through clearBoards, addVersions and appendBoard, and
 * brackets a read with setReading. The table is rebuilt from m_boards on every change, and
 * markedBoards reads the marks back from the table's fourth column.
 */
#include "HardwareInfoPage.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

HardwareInfoPage::HardwareInfoPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HardwareInfoPage"));
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("plainTextEdit_HardwareInfo"));
    m_view->setReadOnly(true);
    m_versions = new QTableWidget(0, 4, this);
    m_versions->setObjectName(QStringLiteral("tableWidget_Versions"));
    m_versions->setHorizontalHeaderLabels({tr("板卡"), tr("FPGA版本"), tr("MCU版本"), tr("版本对比")});
    m_versions->verticalHeader()->hide();
    m_versions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_versions->horizontalHeader()->setStretchLastSection(true);
    m_read = new QPushButton(tr("读取硬件信息"), this);
    m_read->setObjectName(QStringLiteral("pushButton_ReadHardwareInfo"));
    auto *mcu = new QPushButton(tr("MCU程序升级"), this);
    mcu->setObjectName(QStringLiteral("pushButton_McuUpgrade"));
    auto *fpga = new QPushButton(tr("FPGA程序升级"), this);
    fpga->setObjectName(QStringLiteral("pushButton_FpgaUpgrade"));
    connect(m_read, &QPushButton::clicked, this, &HardwareInfoPage::readRequested);
    connect(mcu, &QPushButton::clicked, this, [this] { emit FirmwareUpgrade(0); });
    connect(fpga, &QPushButton::clicked, this, [this] { emit FirmwareUpgrade(1); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_read);
    buttons->addStretch(1);
    buttons->addWidget(mcu);
    buttons->addWidget(fpga);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_versions);
    layout->addWidget(m_view, 1);
}

void HardwareInfoPage::clearBoards()
{
    // The empty list then makes showVersions set the row count to zero, which empties the table
    // too.
    m_view->clear();
    m_boards.clear();
    showVersions();
}

void HardwareInfoPage::addVersions(const VersionInventory::Board &board)
{
    m_boards << board;
    // The whole table is redrawn, not just the new row, because one more board can change which of
    // the earlier boards count as differing.
    showVersions();
}

void HardwareInfoPage::showVersions()
{
    // The set holds board numbers, not row indices, so rows are matched by b.board below; two rows
    // with the same board number are marked or unmarked together.
    const QSet<int> odd = VersionInventory::odd(m_boards);
    m_versions->setRowCount(m_boards.size());
    for (int row = 0; row < m_boards.size(); ++row) {
        const VersionInventory::Board &b = m_boards.at(row);
        const bool marked = odd.contains(b.board);
        // An unmarked board gets an empty fourth cell; markedBoards relies on that to tell marked
        // rows apart.
        const QStringList cells{tr("板卡%1").arg(b.board), b.fpga, b.mcu, marked ? tr("与其他板卡不同") : QString()};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            if (marked)
                item->setBackground(QBrush(QColor(255, 220, 160)));
            m_versions->setItem(row, column, item);
        }
    }
}

QList<int> HardwareInfoPage::markedBoards() const
{
    QList<int> marked;
    // Row r matches m_boards.at(r) because showVersions writes the rows in list order.
    for (int row = 0; row < m_versions->rowCount(); ++row)
        if (m_versions->item(row, 3) && !m_versions->item(row, 3)->text().isEmpty())
            marked << m_boards.at(row).board;
    return marked;
}

void HardwareInfoPage::appendBoard(const QString &text)
{
    m_view->appendPlainText(text);
    // The empty line leaves a blank line between one board's record and the next.
    m_view->appendPlainText(QString());
}

QString HardwareInfoPage::contents() const
{
    return m_view->toPlainText();
}

void HardwareInfoPage::setReading(bool reading)
{
    // A disabled button emits no clicked, so no second readRequested comes while one read is
    // running.
    m_read->setEnabled(!reading);
}
