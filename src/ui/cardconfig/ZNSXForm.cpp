/*
 * Builds a smart-setting page with three exclusive options and one "下一步" button that acts on
 * whichever option is checked. Option 1 starts a six-step wizard whose dialogs are created on
 * first use and share the m_settings record. Options 2 and 3 load a board file, from a typed path
 * or from a row chosen in a library listing, into the configuration page's model. Wizard steps
 * move through showStep via their nextStep, previousStep and quit signals, and step 9's finished
 * signal applies the found board, may offer to save it, and emits boardLoaded. All message boxes
 * go through dialogs(), which falls back to a local Dialogs when none was set.
 */
#include "ZNSXForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ISetWizard1.h"
#include "ISetWizard2.h"
#include "ISetWizard3.h"
#include "ISetWizard4.h"
#include "ISetWizard5.h"
#include "ISetWizard9.h"
#include "SaveLBInfor.h"
#include "XSPPZForm.h"
#include "cardconfig/ISetSettings.h"
#include "cardconfig/ParamChoices.h"
#include "common/Dialogs.h"

namespace {
// Every button gets an object name because SettingsDataControl skips unnamed widgets when it saves
// and restores a tree.
QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
} // namespace

ZNSXForm::ZNSXForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZNSXForm"));
    m_settings = new ISetSettings(this);
    // The default folder chooser is the plain Qt directory dialog; setFolderChooser replaces it.
    m_chooseFolder = [](QWidget *p, const QString &title) { return QFileDialog::getExistingDirectory(p, title); };
    // The default offer asks Yes/No. No, which is the default answer, returns without saving; Yes
    // runs SaveLBInfor modally with the m_dialogs and m_chooser in effect at that moment.
    m_offerSave = [this](const BoardInfo &board) {
        if (!dialogs()->question(this, tr("提示"), tr("是否将灯板信息保存到灯箱库？")))
            return;
        SaveLBInfor save(board, this);
        save.setDialogs(m_dialogs);
        save.setFileChooser(m_chooser);
        save.exec();
    };

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr("智能设置选择"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);

    m_option1 = new QRadioButton(tr("选项1：智能设置点亮灯板"), this);
    m_option1->setObjectName(QStringLiteral("radioButton_Option1"));
    // Option 1 starts checked, and the three radio buttons share this parent, so they are
    // auto-exclusive and exactly one is always checked.
    m_option1->setChecked(true);
    layout->addWidget(m_option1);

    m_option2 = new QRadioButton(tr("选项2：从文件载入灯板信息"), this);
    m_option2->setObjectName(QStringLiteral("radioButton_Option2"));
    layout->addWidget(m_option2);
    auto *fileRow = new QHBoxLayout;
    m_filePath = lineEdit(this, "lineEdit_FilePath");
    auto *browse = button(this, "pushButton_Browse", tr("浏览"));
    fileRow->addSpacing(24);
    fileRow->addWidget(new QLabel(tr("文件路径："), this));
    fileRow->addWidget(m_filePath, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);

    m_option3 = new QRadioButton(tr("选项3：从灯箱库选择灯板"), this);
    m_option3->setObjectName(QStringLiteral("radioButton_Option3"));
    layout->addWidget(m_option3);
    auto *library = new QGridLayout;
    library->setColumnMinimumWidth(0, 24);
    m_libraryPath = lineEdit(this, "lineEdit_LibraryPath");
    auto *libraryBrowse = button(this, "pushButton_LibraryBrowse", tr("浏览"));
    m_selectedBoard = lineEdit(this, "lineEdit_SelectedBoard");
    // Only on_pushButton_ChooseBoard_clicked writes this field, so it always names the board
    // behind m_selectedPath.
    m_selectedBoard->setReadOnly(true);
    auto *choose = button(this, "pushButton_ChooseBoard", tr("选择灯板"));
    auto *view = button(this, "pushButton_ViewBoard", tr("查看灯板"));
    library->addWidget(new QLabel(tr("灯箱库路径："), this), 0, 1);
    library->addWidget(m_libraryPath, 0, 2);
    library->addWidget(libraryBrowse, 0, 3);
    library->addWidget(view, 0, 4);
    library->addWidget(new QLabel(tr("所选灯板："), this), 1, 1);
    library->addWidget(m_selectedBoard, 1, 2);
    library->addWidget(choose, 1, 3);
    m_boards = new QTableWidget(0, 4, this);
    m_boards->setObjectName(QStringLiteral("tableWidget_Boards"));
    m_boards->setHorizontalHeaderLabels({tr("灯板名字"), tr("芯片"), tr("尺寸"), tr("扫描方式")});
    m_boards->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Whole-row single selection with no editing means currentRow identifies exactly one listed
    // board.
    m_boards->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_boards->setSelectionMode(QAbstractItemView::SingleSelection);
    m_boards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Short enough that the notes and "下一步" stay in view on a 768-line screen.
    m_boards->setMinimumHeight(120);
    m_boards->setMaximumHeight(240);
    library->addWidget(m_boards, 2, 1, 1, 4);
    // Column 2 holds the path and selected-board fields, so it takes all spare width.
    library->setColumnStretch(2, 1);
    layout->addLayout(library);

    layout->addWidget(new QLabel(tr("（1）选项1，下一步进入智能设置。"), this));
    layout->addWidget(new QLabel(tr("（2）选项2或3，载入灯板信息到软件。"), this));
    auto *nextRow = new QHBoxLayout;
    nextRow->addStretch(1);
    auto *next = button(this, "pushButton_Next", tr("下一步"));
    nextRow->addWidget(next);
    layout->addLayout(nextRow);
    layout->addStretch(1);

    connect(next, &QPushButton::clicked, this, &ZNSXForm::on_pushButton_Next_clicked);
    connect(browse, &QPushButton::clicked, this, &ZNSXForm::on_pushButton_Browse_clicked);
    connect(libraryBrowse, &QPushButton::clicked, this, &ZNSXForm::on_pushButton_LibraryBrowse_clicked);
    connect(view, &QPushButton::clicked, this, &ZNSXForm::on_pushButton_ViewBoard_clicked);
    connect(choose, &QPushButton::clicked, this, &ZNSXForm::on_pushButton_ChooseBoard_clicked);
    // The row and column arguments of a double-click are dropped; the slot reads currentRow, which
    // the double-click has already set.
    connect(m_boards, &QTableWidget::cellDoubleClicked, this, &ZNSXForm::on_pushButton_ChooseBoard_clicked);
}

// Steps that already exist get the new Dialogs here; steps created later receive m_dialogs in
// startWizard.
void ZNSXForm::setDialogs(Dialogs *dialogs)
{
    m_dialogs = dialogs;
    for (WizardStepDialog *step : m_steps)
        step->setDialogs(dialogs);
}

void ZNSXForm::setSmartSettings(ISetSettings *settings)
{
    // A null record, or the one already in use, changes nothing.
    if (!settings || settings == m_settings)
        return;
    // Steps made so far hold the old record: they are made again on the next start.
    qDeleteAll(m_steps);
    m_steps.clear();
    // With no steps left, currentStep must return nullptr, so the index is reset as well.
    m_step = -1;
    // Only the record created in the constructor is owned by this form. A record owned elsewhere
    // is left alive, and the steps that used it were deleted just above.
    if (m_settings->parent() == this)
        delete m_settings;
    m_settings = settings;
}

Dialogs *ZNSXForm::dialogs() const
{
    // The fallback is one static instance shared by every form that has no Dialogs set, or was
    // given nullptr.
    static Dialogs boxes;
    return m_dialogs ? m_dialogs : &boxes;
}

void ZNSXForm::on_pushButton_Browse_clicked()
{
    // An empty result leaves both the path field and the checked option as they were.
    const QString path = m_chooser.open(this, tr("载入灯板信息"), BoardInfoFile::fileFilter());
    if (!path.isEmpty()) {
        m_filePath->setText(path);
        m_option2->setChecked(true);
    }
}

void ZNSXForm::on_pushButton_LibraryBrowse_clicked()
{
    // On a non-empty folder, the path is filled in, option 3 is selected, and the library is
    // listed at once by reusing the view slot.
    const QString folder = m_chooseFolder(this, tr("灯箱库路径："));
    if (folder.isEmpty())
        return;
    m_libraryPath->setText(folder);
    m_option3->setChecked(true);
    on_pushButton_ViewBoard_clicked();
}

void ZNSXForm::on_pushButton_ViewBoard_clicked()
{
    const QString folder = m_libraryPath->text().trimmed();
    // A missing or non-folder path shows a warning and keeps the current table and selection.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        dialogs()->warning(this, tr("提示"), tr("灯箱库路径不存在：%1").arg(folder));
        return;
    }
    // The table and m_boardPaths are cleared together so that index i of the list always belongs
    // to table row i. m_selectedPath is not cleared, so an earlier choice stays selected.
    m_boards->setRowCount(0);
    m_boardPaths.clear();
    for (const BoardInfoFile::Listed &l : BoardInfoFile::list(folder)) {
        const int row = m_boards->rowCount();
        m_boards->insertRow(row);
        // A file that failed to load gets an empty path, which on_pushButton_ChooseBoard_clicked
        // refuses.
        m_boardPaths << (l.error.isEmpty() ? l.path : QString());
        QStringList cells;
        // The size cell is width x height; for example, width 64 and height 32 give "64x32".
        if (l.error.isEmpty())
            cells = QStringList{l.info.name, ParamChoices::label(l.info.moduleChip),
                                QStringLiteral("%1x%2").arg(l.info.width).arg(l.info.height), ParamChoices::label(l.info.scan)};
        else // listed with its reason, so the user sees why a board is missing
            cells = QStringList{QFileInfo(l.path).fileName(), l.error, QString(), QString()};
        // Both branches build four cells, so every row gets an item in every column, and item(row,
        // 0) is never null.
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (!l.error.isEmpty()) {
                // NoItemFlags makes the error row disabled and unselectable; the tooltip carries
                // the full reason.
                item->setFlags(Qt::NoItemFlags);
                item->setToolTip(l.error);
            }
            m_boards->setItem(row, c, item);
        }
    }
    // Option 3 is checked even when the folder holds no boards.
    m_option3->setChecked(true);
}

void ZNSXForm::on_pushButton_ChooseBoard_clicked()
{
    // With no current row this is -1, and QList::value(-1) returns an empty string. So no
    // selection and an error row both end in the same warning.
    const int row = m_boards->currentRow();
    const QString path = m_boardPaths.value(row);
    if (path.isEmpty()) {
        dialogs()->warning(this, tr("提示"), tr("请先在灯箱库中选择灯板"));
        return;
    }
    m_selectedPath = path;
    m_selectedBoard->setText(m_boards->item(row, 0)->text());
    m_option3->setChecked(true);
}

void ZNSXForm::on_pushButton_Next_clicked()
{
    if (m_option1->isChecked()) {
        startWizard();
    } else if (m_option2->isChecked()) {
        // Surrounding spaces are trimmed, so a path of only spaces counts as empty.
        const QString path = m_filePath->text().trimmed();
        if (path.isEmpty())
            dialogs()->warning(this, tr("提示"), tr("请先选择灯板文件"));
        else
            loadBoard(path);
    } else {
        if (m_selectedPath.isEmpty())
            dialogs()->warning(this, tr("提示"), tr("请先在灯箱库中选择灯板"));
        else
            loadBoard(m_selectedPath);
    }
}

// On failure the loader's reason is shown and the configuration is untouched; on success the board
// is applied, confirmed and boardLoaded is emitted.
bool ZNSXForm::loadBoard(const QString &path)
{
    BoardInfo board;
    QString why;
    if (!BoardInfoFile::load(path, &board, &why)) {
        dialogs()->warning(this, tr("警告"), why);
        return false;
    }
    applyBoard(board);
    dialogs()->information(this, tr("提示"), tr("灯板信息已载入，可调节性能参数并发送！"));
    emit boardLoaded();
    return true;
}

void ZNSXForm::applyBoard(const BoardInfo &board)
{
    // With no configuration page set, nothing is applied, yet loadBoard and wizardFinished still
    // report success and emit boardLoaded.
    if (!m_configPage)
        return;
    // The model is copied, changed and set back whole, so setModel receives every field the board
    // touches at once.
    CardConfigModel model = m_configPage->model();
    board.applyTo(&model);
    m_configPage->setModel(model);
}

WizardStepDialog *ZNSXForm::wizardStep(int number) const
{
    // Maps list index to wizard step number; for example, wizardStep(9) matches at i = 5 and
    // returns the ISetWizard9. The loop is bounded by m_steps, so before the wizard starts every
    // number gives nullptr.
    static const int kNumbers[] = {1, 2, 3, 4, 5, 9};
    for (int i = 0; i < m_steps.size(); ++i)
        if (kNumbers[i] == number)
            return m_steps.at(i);
    return nullptr;
}

WizardStepDialog *ZNSXForm::currentStep() const
{
    // QList::value returns nullptr for m_step == -1, when no step is shown.
    return m_steps.value(m_step);
}

void ZNSXForm::startWizard()
{
    // Steps are created once and reused on each start; only setSmartSettings empties the list, so
    // they are then rebuilt around the new record. The step 9 pointer is kept apart so its
    // finished signal can be connected.
    if (m_steps.isEmpty()) {
        auto *nine = new ISetWizard9(m_settings, this);
        m_steps = {new ISetWizard1(m_settings, this), new ISetWizard2(m_settings, this),
                   new ISetWizard3(m_settings, this), new ISetWizard4(m_settings, this),
                   new ISetWizard5(m_settings, this), nine};
        for (WizardStepDialog *step : m_steps) {
            step->setDialogs(m_dialogs);
            // Frames a step wants sent are relayed unchanged as this form's Send.
            connect(step, &WizardStepDialog::Send, this, &ZNSXForm::Send);
            // The lambdas read m_step when the signal fires. Going past the last step or before
            // the first reaches showStep with an out-of-range index, which hides every step.
            connect(step, &WizardStepDialog::nextStep, this, [this] { showStep(m_step + 1); });
            connect(step, &WizardStepDialog::previousStep, this, [this] { showStep(m_step - 1); });
            connect(step, &WizardStepDialog::quit, this, [this] { showStep(-1); });
        }
        connect(nine, &ISetWizard9::finished, this, &ZNSXForm::wizardFinished);
    }
    // Each start seeds step 1 from the configuration page's current chip, scan and registers. The
    // static_cast holds because the first entry is always the ISetWizard1.
    if (m_configPage) {
        const CardConfigModel model = m_configPage->model();
        auto *first = static_cast<ISetWizard1 *>(m_steps.first());
        first->setConfigScan(model.module.chip, model.module.scan);
        first->setDriverRegisters(model.registers);
    }
    // The wizard always restarts at step 1, even when an earlier run stopped midway.
    showStep(0);
}

void ZNSXForm::showStep(int index)
{
    // Every step except the target is hidden. For example, showStep(6) with six steps hides all of
    // them and sets m_step to -1.
    for (int i = 0; i < m_steps.size(); ++i)
        if (i != index)
            m_steps.at(i)->hide();
    m_step = index >= 0 && index < m_steps.size() ? index : -1;
    if (m_step < 0)
        return;
    WizardStepDialog *step = m_steps.at(m_step);
    step->show();
    step->raise();
    // enter runs each time a step becomes current, after it is shown and raised.
    step->enter();
}

void ZNSXForm::wizardFinished(const BoardInfo &board)
{
    applyBoard(board);
    dialogs()->information(this, tr("提示"), tr("灯板信息已载入，可调节性能参数并发送！"));
    // An empty OfferSave set through setOfferSave disables the save prompt. boardLoaded is emitted
    // only after any save dialog has closed.
    if (m_offerSave)
        m_offerSave(board);
    emit boardLoaded();
}
