#pragma once

#include <QWidget>

#include "model/ProdType.h"

class QComboBox;
class QLabel;
class QPushButton;
class QCheckBox;
class QRadioButton;

// The strip along the bottom of the window: connection texts, the serial/network choice,
// the product type, the board selection, the sending card's resolution and refresh, and the
// reconnect button.
class StatusBarDialog : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBarDialog(QWidget *parent = nullptr);

    QString connectText() const;
    QString statusLabel() const;

    bool serialSelected() const;
    bool networkSelected() const;
    void selectNetwork();
    QComboBox *boardSelection() const { return m_cmbDesAddr; }
    // Where frames go: 0 all boards, N board N (the number the current entry names).
    int selectedBoard() const;
    PROD_TYPE prodType() const;
    QString sendingCardText() const;
    bool factoryMode() const { return m_factoryMode; }
    bool debugMode() const { return m_debugMode; }

public slots:
    // Both labels at once, from the window's one connection state:
    // "正在连接。。。"/" 等待连接 ", "Tarvo KRM1.0"/" 系统已连接 ", "串口连接失败"/"等待系统连接" ...
    void setConnection(const QString &connectText, const QString &statusLabel);
    // The entries of an enumeration ("全部", "板卡1", ...). The board chosen before stays
    // chosen while it still exists; otherwise all boards.
    void setBoardEntries(const QStringList &entries);
    // Shows the type without announcing it as the user's choice.
    void setProdType(PROD_TYPE type);
    // Sending-card reads: "a100" horizontal and "a200" vertical resolution, "b300" refresh.
    // False (nothing shown) for a value that is no usable number.
    bool statusBarDisplay(const QString &code, const QString &data);
    void SetFactoryMode();
    void SetDebugMode();
    void CloseDebugMode();

signals:
    void SysReConnect();
    void ChkDebugMode(bool checked);
    void linkChoiceChanged();
    void boardSelected(int board);
    void prodTypeChosen(PROD_TYPE type);

private:
    void onBoardIndexChanged(int index);
    void showSendingCard();

    QLabel *m_connectText;
    QLabel *m_statusLabel;
    QRadioButton *m_serial;
    QRadioButton *m_network;
    QComboBox *m_prodType;
    QComboBox *m_cmbDesAddr;
    QLabel *m_sendingCard;
    QPushButton *m_reconnect;
    QCheckBox *m_debug;
    int m_width = 0;
    int m_height = 0;
    int m_refresh = 0;
    bool m_factoryMode = false;
    bool m_debugMode = false;
};
