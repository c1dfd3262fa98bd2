/*
 * Builds the bottom strip of the window and converts between its widgets and the values the rest
 * of the program uses. The board combo stores each entry's board number as item data, with 0 for
 * all boards, so selectedBoard reads that number, not the entry's position. setBoardEntries
 * rebuilds the combo under a signal blocker and then emits boardSelected once. A product type the
 * user picks emits prodTypeChosen, while setProdType changes it silently. statusBarDisplay
 * collects the width, height and refresh rate from sending-card reads and rewrites the
 * sending-card label from all three.
 */
#include "StatusBarDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// "板卡3" (or "Board3") names board 3; an entry without a number is all boards.
int boardNumber(const QString &entry)
{
    // Takes the digits at the end, allowing trailing whitespace: "Board 12 " gives 12, and an
    // entry without trailing digits gives 0.
    static const QRegularExpression kTrailingNumber(QStringLiteral("(\\d+)\\s*$"));
    const QRegularExpressionMatch m = kTrailingNumber.match(entry);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Sending-card values arrive as hex text like the configuration page's read-backs.
bool readValue(const QString &data, int *value)
{
    bool ok = false;
    // Only the last 8 hex digits are parsed: "000000780" becomes "00000780", which is 0x780, or
    // 1920.
    const uint v = data.right(8).toUInt(&ok, 16);
    if (!ok || data.isEmpty())
        return false;
    *value = int(v);
    return true;
}

} // namespace

StatusBarDialog::StatusBarDialog(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBarDialog"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);

    m_connectText = new QLabel(tr("等待系统连接"), this);
    m_connectText->setObjectName(QStringLiteral("labelConnectText"));
    m_statusLabel = new QLabel(tr("系统初始化"), this);
    m_statusLabel->setObjectName(QStringLiteral("labelConnectStatus"));
    m_serial = new QRadioButton(tr("串口连接："), this);
    m_serial->setObjectName(QStringLiteral("radioButton_Serial"));
    // Both radio buttons share a parent, so Qt's auto-exclusivity unchecks one when the other is
    // checked.
    m_serial->setChecked(true);
    m_network = new QRadioButton(tr("网口连接："), this);
    m_network->setObjectName(QStringLiteral("radioButton_Network"));
    auto *prodLabel = new QLabel(tr("产品类型"), this);
    m_prodType = new QComboBox(this);
    m_prodType->setObjectName(QStringLiteral("comboBox_ProdType"));
    // Product names, the same in every language.
    m_prodType->addItem(QStringLiteral("HDMI"), int(PROD_TYPE_HDMI));
    // The item data holds the enum value as an int; prodType and setProdType read it through
    // currentData and findData.
    m_prodType->addItem(QStringLiteral("BNC"), int(PROD_TYPE_BNC));
    auto *boardLabel = new QLabel(tr("板卡选择"), this);
    m_cmbDesAddr = new QComboBox(this);
    m_cmbDesAddr->setObjectName(QStringLiteral("CmbDesAddr"));
    m_cmbDesAddr->setMinimumWidth(90);
    // Before any enumeration frames already go to all boards; say so.
    m_cmbDesAddr->addItem(tr("全部"), 0);
    m_sendingCard = new QLabel(this);
    m_sendingCard->setObjectName(QStringLiteral("labelSendingCard"));
    m_reconnect = new QPushButton(tr("重新连接"), this);
    m_reconnect->setObjectName(QStringLiteral("pushButton_ReConnect"));
    m_debug = new QCheckBox(tr("调试模式"), this);
    m_debug->setObjectName(QStringLiteral("checkBox_DebugMode"));
    // Hidden until SetDebugMode shows it.
    m_debug->setVisible(false);

    layout->addWidget(m_connectText);
    layout->addSpacing(12);
    layout->addWidget(m_statusLabel);
    layout->addSpacing(12);
    layout->addWidget(m_sendingCard);
    layout->addStretch(1);
    layout->addWidget(m_serial);
    layout->addWidget(m_network);
    layout->addSpacing(12);
    layout->addWidget(prodLabel);
    layout->addWidget(m_prodType);
    layout->addSpacing(12);
    layout->addWidget(boardLabel);
    layout->addWidget(m_cmbDesAddr);
    layout->addWidget(m_reconnect);
    layout->addWidget(m_debug);

    connect(m_reconnect, &QPushButton::clicked, this, &StatusBarDialog::SysReConnect);
    connect(m_debug, &QCheckBox::toggled, this, &StatusBarDialog::ChkDebugMode);
    // Switching to network unchecks serial, so the serial button's toggled signal fires for a
    // change in either direction.
    connect(m_serial, &QRadioButton::toggled, this, &StatusBarDialog::linkChoiceChanged);
    connect(m_cmbDesAddr, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &StatusBarDialog::onBoardIndexChanged);
    connect(m_prodType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // Index -1 happens when the combo is emptied; no type is announced then.
        if (index >= 0)
            emit prodTypeChosen(PROD_TYPE(m_prodType->itemData(index).toInt()));
    });
}

void StatusBarDialog::setConnection(const QString &connectText, const QString &statusLabel)
{
    m_connectText->setText(connectText);
    m_statusLabel->setText(statusLabel);
}

QString StatusBarDialog::connectText() const
{
    return m_connectText->text();
}

QString StatusBarDialog::statusLabel() const
{
    return m_statusLabel->text();
}

bool StatusBarDialog::serialSelected() const
{
    return m_serial->isChecked();
}

bool StatusBarDialog::networkSelected() const
{
    return m_network->isChecked();
}

int StatusBarDialog::selectedBoard() const
{
    // An empty combo has invalid current data, which reads as 0, meaning all boards.
    return qMax(0, m_cmbDesAddr->currentData().toInt());
}

void StatusBarDialog::setBoardEntries(const QStringList &entries)
{
    // Read before the clear, which loses the current entry.
    const int before = selectedBoard();
    {
        // One announcement for the whole rebuild, after it: clear() alone would report "no
        // entry" and the first added entry a choice the user never made.
        const QSignalBlocker block(m_cmbDesAddr);
        m_cmbDesAddr->clear();
        // The first entry is all boards whatever the list says, so an entry's position never
        // decides its board: the number in its text does.
        m_cmbDesAddr->addItem(tr("全部"), 0);
        for (const QString &entry : entries) {
            const int board = boardNumber(entry);
            // Entries with no positive number, such as an incoming all-boards entry, are skipped,
            // as are repeated numbers: "All", "Board1", "Board3", "Board3" gives all boards, then
            // 1 and 3.
            if (board > 0 && m_cmbDesAddr->findData(board) < 0)
                m_cmbDesAddr->addItem(entry, board);
        }
        const int keep = m_cmbDesAddr->findData(before);
        // If board 3 was chosen and the new list has no 3, the choice falls back to index 0, all
        // boards.
        m_cmbDesAddr->setCurrentIndex(keep >= 0 ? keep : 0);
    }
    // Emitted even when the choice did not change.
    emit boardSelected(selectedBoard());
}

void StatusBarDialog::onBoardIndexChanged(int index)
{
    // If entries remain, the empty index is moved back to all boards; that change re-enters this
    // slot and emits from there. An empty combo emits 0.
    if (index < 0 && m_cmbDesAddr->count() > 0) {
        // An empty face would hide where frames go; all boards is what the engine does then.
        m_cmbDesAddr->setCurrentIndex(0);
        return;
    }
    emit boardSelected(selectedBoard());
}

PROD_TYPE StatusBarDialog::prodType() const
{
    return PROD_TYPE(m_prodType->currentData().toInt());
}

void StatusBarDialog::setProdType(PROD_TYPE type)
{
    const QSignalBlocker block(m_prodType);
    // A type with no entry falls back to the first entry, HDMI.
    m_prodType->setCurrentIndex(qMax(0, m_prodType->findData(int(type))));
}

QString StatusBarDialog::sendingCardText() const
{
    return m_sendingCard->text();
}

bool StatusBarDialog::statusBarDisplay(const QString &code, const QString &data)
{
    int value = 0;
    if (!readValue(data, &value))
        return false;
    // A zero refresh and any unknown code are rejected and leave the label unchanged; a zero width
    // or height is stored.
    if (code == QLatin1String("a100"))
        m_width = value;
    else if (code == QLatin1String("a200"))
        m_height = value;
    else if (code == QLatin1String("b300") && value > 0)
        m_refresh = value;
    else
        return false;
    showSendingCard();
    return true;
}

void StatusBarDialog::showSendingCard()
{
    QStringList parts;
    // The resolution shows once either dimension is known, so a width of 1920 alone gives 1920×0.
    if (m_width > 0 || m_height > 0)
        parts << tr("分辨率：%1×%2").arg(m_width).arg(m_height);
    if (m_refresh > 0)
        parts << tr("刷新率：%1Hz").arg(m_refresh);
    // With nothing known, the label becomes blank.
    m_sendingCard->setText(parts.join(QStringLiteral("  ")));
}

void StatusBarDialog::SetFactoryMode()
{
    // Only the flag is set; no widget changes.
    m_factoryMode = true;
}

void StatusBarDialog::SetDebugMode()
{
    m_debugMode = true;
    m_debug->setVisible(true);
}

void StatusBarDialog::CloseDebugMode()
{
    m_debugMode = false;
    // Unchecking a checked box emits toggled(false), so ChkDebugMode(false) reaches any listeners.
    m_debug->setChecked(false);
    m_debug->setVisible(false);
}

void StatusBarDialog::selectNetwork()
{
    // This also unchecks serial, which emits linkChoiceChanged through its toggled signal.
    m_network->setChecked(true);
}
