#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QCheckBox;
class QRadioButton;

// The strip along the bottom of the window: connection texts, the serial/network choice,
// the board selection and the reconnect button.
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
    bool factoryMode() const { return m_factoryMode; }
    bool debugMode() const { return m_debugMode; }

public slots:
    void setConnectText(const QString &text);   // "正在连接。。。", "Tarvo KRM1.0", "断开连接" ...
    void setStatusLabel(const QString &text);   // " 系统已连接 ", "等待系统连接" ...
    void SetFactoryMode();
    void SetDebugMode();
    void CloseDebugMode();

signals:
    void SysReConnect();
    void ChkDebugMode(bool checked);
    void linkChoiceChanged();

private:
    QLabel *m_connectText;
    QLabel *m_statusLabel;
    QRadioButton *m_serial;
    QRadioButton *m_network;
    QComboBox *m_cmbDesAddr;
    QPushButton *m_reconnect;
    QCheckBox *m_debug;
    bool m_factoryMode = false;
    bool m_debugMode = false;
};
