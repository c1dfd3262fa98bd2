#pragma once

#include <QMap>
#include <QWidget>
#include <functional>

#include "CardFileChooser.h"
#include "cardconfig/PackageSender.h"

class Dialogs;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QTreeWidget;

// The data package page: the parameter packages of a folder, what each one holds and whether
// its files load, a new package made from chosen component files, and a package sent with
// the same frames as the factory tab.
class DataPackageManage : public QWidget
{
    Q_OBJECT
public:
    explicit DataPackageManage(QWidget *parent = nullptr);
    // Line edits report a last edit when they lose focus while the widget is torn down.
    ~DataPackageManage() override;

    void SetDataPackScrollAreaSize(int width, int height);
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    void setFileChooser(const CardFileChooser &chooser) { m_chooser = chooser; }
    void setFolderChooser(std::function<QString(QWidget *)> choose) { m_chooseFolder = std::move(choose); }
    // The configuration a package's card file is read on top of.
    void setModelSource(std::function<CardConfigModel()> source) { m_modelSource = std::move(source); }

    // The folder listed, and the package chosen in it (empty when none is).
    QString folder() const;
    QString currentPackage() const;

public slots:
    void setFolder(const QString &folder);
    void refresh();
    void setConnectedCardCount(int count) { m_cardCount = count; }
    void on_Btn_BrowsePackageFolder_clicked();
    void on_Btn_SendPackage_clicked();
    void on_Btn_SavePackage_clicked();
    void showTransferProgress(int sent, int total);
    void transferEnded(bool ok, const QString &reason = QString());

signals:
    void Send(const QStringList &frames);

private:
    void showPackage();
    void warn(const QString &text);
    void chooseComponent(ParameterPackage::Component c);
    PackageSender::Options options() const;
    QWidget *buildNewPackageGroup();

    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
    std::function<QString(QWidget *)> m_chooseFolder;
    std::function<CardConfigModel()> m_modelSource;
    QScrollArea *m_scroll = nullptr;
    QLineEdit *m_folder = nullptr;
    QListWidget *m_packages = nullptr;
    QTreeWidget *m_components = nullptr;
    QLabel *m_status = nullptr;
    QMap<ParameterPackage::Component, QLineEdit *> m_newFiles;
    QList<PackageSender::Part> m_parts; // of the list in flight
    int m_cardCount = 0;
};
