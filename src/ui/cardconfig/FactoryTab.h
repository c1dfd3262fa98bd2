#pragma once

#include <QWidget>
#include <functional>

#include "CardFileChooser.h"
#include "cardconfig/FactoryFileType.h"
#include "cardconfig/PackageSender.h"

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;

// The factory tab of the configuration page: choose a parameter or program file, load it
// (type detection, firmware copied into the data folder), send it. Card configuration files
// go through the page, which owns the card parameters.
class FactoryTab : public QWidget
{
    Q_OBJECT
public:
    explicit FactoryTab(QWidget *parent = nullptr);

    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    void setFileChooser(CardFileChooser *chooser) { m_chooser = chooser; }
    // The configuration a package's card file is read on top of (the page's own).
    void setModelSource(std::function<CardConfigModel()> source) { m_modelSource = std::move(source); }
    QString filePath() const;
    FactoryFileType::Kind loadedKind() const { return m_kind; }
    // Where a loaded firmware file was copied to, empty when none was.
    QString copiedFirmware() const { return m_copied; }

    static QString noCardCountText();   // "请先重新连接系统获取板卡数量再进行程序升级!"
    static QString copyFailedText();    // "拷贝文件失败！"

public slots:
    void setConnectedCardCount(int count) { m_cardCount = count; }
    void setStatusText(const QString &text);
    void on_Btn_BrowseCfgFile_clicked();
    void on_Btn_LoadCfgPara_clicked();
    void on_Btn_SendCfgPara_clicked();
    // The engine's progress and end of the list this tab handed over: the status shows the
    // component being sent.
    void showTransferProgress(int sent, int total);
    void transferEnded(bool ok, const QString &reason = QString());

signals:
    // Every type but card configuration files, which go through the page.
    void Send(const QStringList &frames);
    // A ".rcfg" chosen here: load it into the page, or send it without touching the page.
    void loadCardConfig(const QString &path);
    void sendCardConfig(const QString &path);

private:
    void warn(const QString &text);
    bool copyFirmware(const QString &path, const QString &folder);

    Dialogs *m_dialogs = nullptr;
    CardFileChooser *m_chooser = nullptr;
    QLineEdit *m_path = nullptr;
    QLabel *m_type = nullptr;
    QLabel *m_status = nullptr;
    FactoryFileType::Kind m_kind = FactoryFileType::Kind::Unknown;
    QString m_copied;
    int m_cardCount = 0;
    std::function<CardConfigModel()> m_modelSource;
    QList<PackageSender::Part> m_parts; // of the list in flight, empty when none is
    bool sendParts(FactoryFileType::Kind kind, const QString &path);
};
