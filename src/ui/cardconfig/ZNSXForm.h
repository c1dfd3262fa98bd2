#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "CardFileChooser.h"
#include "cardconfig/BoardInfo.h"

class Dialogs;
class ISetSettings;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class WizardStepDialog;
class XSPPZForm;

// The smart setting page: find a module's wiring with the wizard (option 1), or load a known
// board from a file (option 2) or from the cabinet library (option 3) into the display
// configuration page.
class ZNSXForm : public QWidget
{
    Q_OBJECT
public:
    using ChooseFolder = std::function<QString(QWidget *parent, const QString &title)>;
    // What happens with the board the wizard found once it is in the configuration.
    using OfferSave = std::function<void(const BoardInfo &board)>;

    explicit ZNSXForm(QWidget *parent = nullptr);

    void setConfigPage(XSPPZForm *page) { m_configPage = page; }
    void setDialogs(Dialogs *dialogs);
    // The record the wizard's steps share with the configuration page; a form on its own keeps
    // its own.
    void setSmartSettings(ISetSettings *settings);
    ISetSettings *smartSettings() const { return m_settings; }
    void setFileChooser(const CardFileChooser &chooser) { m_chooser = chooser; }
    void setFolderChooser(const ChooseFolder &choose) { m_chooseFolder = choose; }
    void setOfferSave(const OfferSave &offer) { m_offerSave = offer; }

    // Step 1, 2, 3, 4, 5 or 9 of the wizard once it has been started, else nullptr.
    WizardStepDialog *wizardStep(int number) const;
    WizardStepDialog *currentStep() const;

public slots:
    void on_pushButton_Next_clicked();
    void on_pushButton_Browse_clicked();
    void on_pushButton_LibraryBrowse_clicked();
    // "查看灯板": the boards of the library folder into the table.
    void on_pushButton_ViewBoard_clicked();
    // "选择灯板": the table's current board becomes the selected one.
    void on_pushButton_ChooseBoard_clicked();
    void startWizard();

signals:
    void Send(const QStringList &frames);
    // A board is in the configuration page now: its performance parameters can be adjusted.
    void boardLoaded();

private:
    bool loadBoard(const QString &path);
    void applyBoard(const BoardInfo &board);
    void showStep(int index);
    void wizardFinished(const BoardInfo &board);
    Dialogs *dialogs() const;

    QRadioButton *m_option1, *m_option2, *m_option3;
    QLineEdit *m_filePath, *m_libraryPath, *m_selectedBoard;
    QTableWidget *m_boards;
    QList<QString> m_boardPaths; // by table row
    QString m_selectedPath;
    XSPPZForm *m_configPage = nullptr;
    ISetSettings *m_settings = nullptr;
    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
    ChooseFolder m_chooseFolder;
    OfferSave m_offerSave;
    QList<WizardStepDialog *> m_steps;
    int m_step = -1;
};
