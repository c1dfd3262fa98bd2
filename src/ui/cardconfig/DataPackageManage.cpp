/*
 * Page for parameter packages. The left side lists the packages PackageSender finds in a chosen
 * folder, shows the state of each component of the selected one, and sends it. The right side
 * assembles a new package from one file per component and saves it. A send stores the built parts
 * in m_parts; showTransferProgress uses them to turn frame counts into status text, and
 * transferEnded reports the result and clears them. Messages go either to the status label or
 * through warn.
 */
#include "DataPackageManage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "FactoryTab.h"
#include "common/Dialogs.h"

namespace {
QPushButton *button(const QString &text, const char *name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

DataPackageManage::DataPackageManage(QWidget *parent) : QWidget(parent)
{
    // Held as a function member, so the folder dialog can be replaced. The browse handler treats
    // an unset function like a cancelled dialog.
    m_chooseFolder = [](QWidget *parent) {
        return QFileDialog::getExistingDirectory(parent, tr("选择数据包文件夹"));
    };
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);

    auto *folderRow = new QHBoxLayout;
    m_folder = new QLineEdit;
    m_folder->setObjectName(QStringLiteral("lineEdit_PackageFolder"));
    auto *browse = button(tr("浏览"), "Btn_BrowsePackageFolder");
    auto *refreshButton = button(tr("刷新"), "Btn_RefreshPackages");
    folderRow->addWidget(new QLabel(tr("文件夹：")));
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    folderRow->addWidget(refreshButton);
    column->addLayout(folderRow);

    m_packages = new QListWidget;
    m_packages->setObjectName(QStringLiteral("listWidget_Packages"));
    m_packages->setMinimumHeight(80);
    column->addWidget(new QLabel(tr("数据包：")));
    column->addWidget(m_packages);

    m_components = new QTreeWidget;
    m_components->setObjectName(QStringLiteral("treeWidget_Components"));
    m_components->setHeaderLabels({tr("组件"), tr("文件"), tr("状态")});
    m_components->setRootIsDecorated(false);
    m_components->setMinimumHeight(120);
    column->addWidget(m_components);

    auto *sendRow = new QHBoxLayout;
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("label_PackageStatus"));
    m_status->setWordWrap(true);
    auto *send = button(tr("发送"), "Btn_SendPackage");
    sendRow->addWidget(m_status, 1);
    sendRow->addWidget(send);
    column->addLayout(sendRow);

    // The packages on the left, a new one on the right: the whole page fits a laptop screen.
    auto *scrolled = new QWidget;
    auto *sides = new QHBoxLayout(scrolled);
    sides->setContentsMargins(0, 0, 0, 0);
    // A stretch of 3 against 2 gives the package side three fifths of the width.
    sides->addWidget(content, 3);
    auto *right = new QVBoxLayout;
    right->addWidget(buildNewPackageGroup());
    right->addStretch(1);
    sides->addLayout(right, 2);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("scrollArea_DataPack"));
    m_scroll->setWidgetResizable(true);
    // The scroll area holds all content; SetDataPackScrollAreaSize sets its minimum size.
    m_scroll->setWidget(scrolled);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_scroll);

    connect(browse, &QPushButton::clicked, this, &DataPackageManage::on_Btn_BrowsePackageFolder_clicked);
    connect(refreshButton, &QPushButton::clicked, this, &DataPackageManage::refresh);
    // A typed folder is scanned when editing ends, as well as when the refresh button is pressed.
    connect(m_folder, &QLineEdit::editingFinished, this, &DataPackageManage::refresh);
    connect(m_packages, &QListWidget::currentRowChanged, this, &DataPackageManage::showPackage);
    connect(send, &QPushButton::clicked, this, &DataPackageManage::on_Btn_SendPackage_clicked);
}

QWidget *DataPackageManage::buildNewPackageGroup()
{
    auto *group = new QGroupBox(tr("新建数据包"));
    group->setObjectName(QStringLiteral("groupBox_NewPackage"));
    auto *grid = new QGridLayout(group);
    int row = 0;
    // Rows follow sendOrder. Each component's edit is kept in m_newFiles under that component,
    // where chooseComponent and the save handler look it up.
    for (ParameterPackage::Component c : ParameterPackage::sendOrder()) {
        const QString key = ParameterPackage::key(c);
        auto *edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("lineEdit_New") + key);
        auto *choose = new QPushButton(QStringLiteral("..."));
        choose->setObjectName(QStringLiteral("Btn_Choose") + key);
        choose->setFixedWidth(32);
        auto *label = new QLabel(ParameterPackage::displayName(c));
        label->setToolTip(key);
        label->setWordWrap(true);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(choose, row, 2);
        connect(choose, &QPushButton::clicked, this, [this, c] { chooseComponent(c); });
        m_newFiles.insert(c, edit);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    auto *save = button(tr("保存数据包"), "Btn_SavePackage");
    grid->addWidget(save, row, 1, 1, 2, Qt::AlignRight);
    connect(save, &QPushButton::clicked, this, &DataPackageManage::on_Btn_SavePackage_clicked);
    return group;
}

void DataPackageManage::SetDataPackScrollAreaSize(int width, int height)
{
    m_scroll->setMinimumSize(width, height);
}

QString DataPackageManage::folder() const
{
    return m_folder->text().trimmed();
}

QString DataPackageManage::currentPackage() const
{
    const QListWidgetItem *item = m_packages->currentItem();
    // Items keep the full path in UserRole and display only the file name.
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void DataPackageManage::setFolder(const QString &folder)
{
    // Shown with native separators; refresh converts the text back before scanning.
    m_folder->setText(QDir::toNativeSeparators(folder));
    refresh();
}

void DataPackageManage::refresh()
{
    // The selected path is kept so the same package can be reselected after the list is rebuilt.
    const QString current = currentPackage();
    m_packages->clear();
    m_components->clear();
    // An empty folder field leaves both lists empty and the status text as it was.
    if (folder().isEmpty())
        return;
    if (!QFileInfo(folder()).isDir()) {
        m_status->setText(tr("文件夹不存在：%1").arg(folder()));
        return;
    }
    const QStringList packages = PackageSender::packagesIn(QDir::fromNativeSeparators(folder()));
    for (const QString &path : packages) {
        auto *item = new QListWidgetItem(QFileInfo(path).fileName(), m_packages);
        item->setData(Qt::UserRole, path);
        if (path == current)
            m_packages->setCurrentItem(item);
    }
    m_status->setText(packages.isEmpty() ? tr("此文件夹中没有数据包。") : QString());
    // With nothing reselected, the first package is chosen, and currentRowChanged then fills the
    // component tree.
    if (!m_packages->currentItem() && m_packages->count() > 0)
        m_packages->setCurrentRow(0);
}

PackageSender::Options DataPackageManage::options() const
{
    PackageSender::Options o;
    // Without a model source, the options keep their defaults.
    if (m_modelSource)
        o.baseModel = m_modelSource();
    return o;
}

void DataPackageManage::showPackage()
{
    m_components->clear();
    const QString path = currentPackage();
    if (path.isEmpty())
        return;
    QList<PackageSender::ComponentState> states;
    QString error;
    if (!PackageSender::inspect(path, options(), &states, &error)) {
        m_status->setText(error);
        return;
    }
    m_status->clear();
    for (const PackageSender::ComponentState &st : states) {
        // Three states: the file is missing, it loads with its instruction count, or its load
        // error is shown.
        const QString state = !st.exists ? tr("文件不存在") : st.loads ? tr("可用（%1条指令）").arg(st.frameCount)
                                                                      : tr("无法载入：%1").arg(st.message);
        auto *item = new QTreeWidgetItem(m_components, {ParameterPackage::displayName(st.component),
                                                        QDir::toNativeSeparators(st.file), state});
        item->setToolTip(0, ParameterPackage::key(st.component));
        item->setToolTip(1, QDir::toNativeSeparators(st.path));
        item->setToolTip(2, state);
        // Column 0 also stores whether the component loads, for any code that reads the tree.
        item->setData(0, Qt::UserRole, st.loads);
    }
    m_components->resizeColumnToContents(0);
}

void DataPackageManage::warn(const QString &text)
{
    // A default Dialogs on the stack is used when none has been set.
    Dialogs fallback;
    (m_dialogs ? m_dialogs : &fallback)->warning(this, tr("警告"), text);
}

void DataPackageManage::on_Btn_BrowsePackageFolder_clicked()
{
    const QString chosen = m_chooseFolder ? m_chooseFolder(this) : QString();
    if (!chosen.isEmpty())
        setFolder(chosen);
}

void DataPackageManage::chooseComponent(ParameterPackage::Component c)
{
    const QString path = m_chooser.open(this, ParameterPackage::displayName(c), ParameterPackage::fileFilter(c));
    // A cancelled dialog returns an empty path, which leaves the edit as it was.
    if (!path.isEmpty())
        m_newFiles.value(c)->setText(QDir::toNativeSeparators(path));
}

void DataPackageManage::on_Btn_SendPackage_clicked()
{
    // Checks run in order: a card count, then a selected package, then a package that builds. The
    // first failure warns and nothing is sent.
    if (m_cardCount <= 0) {
        warn(FactoryTab::noCardCountText());
        return;
    }
    const QString path = currentPackage();
    if (path.isEmpty()) {
        warn(FactoryFileType::noFileText());
        return;
    }
    QList<PackageSender::Part> parts;
    QString error;
    if (!PackageSender::build(path, options(), &parts, &error)) {
        warn(error);
        return;
    }
    QStringList warnings;
    for (const PackageSender::Part &p : parts)
        warnings += p.warnings;
    // Warnings from all parts are shown together, but they do not stop the send.
    if (!warnings.isEmpty())
        warn(warnings.join(QLatin1Char('\n')));
    // Kept so that progress and the end of the transfer can be reported part by part.
    m_parts = parts;
    m_status->setText(parts.first().progressText);
    emit Send(PackageSender::frames(parts));
}

void DataPackageManage::on_Btn_SavePackage_clicked()
{
    ParameterPackage::Files chosen;
    QMap<ParameterPackage::Component, QString> paths;
    // Rows with empty edits are left out. QMap keeps the remaining components in key order.
    for (auto it = m_newFiles.cbegin(); it != m_newFiles.cend(); ++it) {
        const QString file = QDir::fromNativeSeparators(it.value()->text().trimmed());
        if (!file.isEmpty())
            paths.insert(it.key(), file);
    }
    if (paths.isEmpty()) {
        warn(ParameterPackage::emptyPackageText());
        return;
    }
    // A package is only made of files that load, so it never fails on site.
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        PackageSender::Part part;
        QString why;
        const QString key = ParameterPackage::key(it.key());
        if (!QFileInfo(it.value()).isFile()) {
            // Each file must exist and build as a part with the current options. The first one
            // that fails warns, and nothing is saved; the save dialog is not even shown.
            warn(PackageSender::missingText(key, it.value()));
            return;
        }
        if (!PackageSender::buildPart(it.key(), it.value(), options(), &part, &why)) {
            warn(PackageSender::componentText(key, why));
            return;
        }
    }
    const QString target = m_chooser.save(this, tr("保存数据包"), tr("数据包文件(*.ini)"));
    if (target.isEmpty())
        return;
    for (auto it = paths.cbegin(); it != paths.cend(); ++it)
        chosen.insert(it.key(), ParameterPackage::nameFor(target, it.value()));
    QString error;
    if (!ParameterPackage::save(chosen, target, &error)) {
        warn(error);
        return;
    }
    m_status->setText(tr("数据包已保存：%1").arg(QDir::toNativeSeparators(target)));
    // The list is refreshed and the new package selected only when the package was saved into the
    // folder being shown.
    if (QFileInfo(target).absolutePath() == QFileInfo(QDir::fromNativeSeparators(folder())).absoluteFilePath()) {
        // refresh rewrites the status label, so the saved message is put back after it.
        const QString saved = m_status->text();
        refresh();
        for (int i = 0; i < m_packages->count(); ++i) {
            // Comparing QFileInfo objects instead of strings lets the same file match under
            // different spellings of its path.
            if (QFileInfo(m_packages->item(i)->data(Qt::UserRole).toString()) == QFileInfo(target))
                m_packages->setCurrentRow(i);
        }
        m_status->setText(saved);
    }
}

void DataPackageManage::showTransferProgress(int sent, int total)
{
    Q_UNUSED(total)
    if (m_parts.isEmpty())
        return;
    // Only the sent count is used. partOfFrame maps it to the part being sent, and a negative
    // result leaves the status as it is.
    const int part = PackageSender::partOfFrame(m_parts, sent);
    if (part >= 0)
        m_status->setText(m_parts.at(part).progressText);
}

void DataPackageManage::transferEnded(bool ok, const QString &reason)
{
    if (m_parts.isEmpty())
        return;
    // Cleared so that later progress is ignored until the next package send.
    m_parts.clear();
    m_status->setText(ok ? tr("参数配置文件发送完成！") : tr("参数配置文件发送失败：%1").arg(reason));
}

DataPackageManage::~DataPackageManage()
{
    // Disconnecting before the child widgets are destroyed keeps a late editingFinished, which a
    // line edit can emit as it loses focus, from reaching refresh while the page is being torn
    // down.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->disconnect(this);
}
