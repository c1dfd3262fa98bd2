/*
 * Dialog that saves a copy of the given board under a name and in a file the user chooses. Browse
 * fills the path field from the file chooser. Save checks both fields, adds the board file suffix
 * when it is missing, writes the file through BoardInfoFile and closes with accept only on
 * success. Message boxes go through a Dialogs object set with setDialogs, or through a shared
 * default.
 */
#include "SaveLBInfor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Dialogs.h"

SaveLBInfor::SaveLBInfor(const BoardInfo &board, QWidget *parent)
    : QDialog(parent), m_board(board)
{
    setObjectName(QStringLiteral("SaveLBInfor"));
    setWindowTitle(tr("保存灯板信息"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // The name field starts with the board's own name.
    m_name = new QLineEdit(board.name, this);
    m_name->setObjectName(QStringLiteral("lineEdit_Name"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("lineEdit_Path"));
    auto *browse = new QPushButton(tr("浏览"), this);
    browse->setObjectName(QStringLiteral("pushButton_Browse"));
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(browse);
    form->addRow(tr("灯板名字："), m_name);
    form->addRow(tr("保存路径："), pathRow);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *save = new QPushButton(tr("保存"), this);
    save->setObjectName(QStringLiteral("pushButton_Save"));
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("pushButton_Cancel"));
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(browse, &QPushButton::clicked, this, &SaveLBInfor::on_pushButton_Browse_clicked);
    connect(save, &QPushButton::clicked, this, &SaveLBInfor::on_pushButton_Save_clicked);
    // Cancel rejects straight away, with no confirmation and nothing written.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

Dialogs *SaveLBInfor::dialogs() const
{
    // A function-local static, created on first use and shared by every instance that has no
    // Dialogs of its own.
    static Dialogs boxes;
    return m_dialogs ? m_dialogs : &boxes;
}

void SaveLBInfor::on_pushButton_Browse_clicked()
{
    const QString path = m_chooser.save(this, tr("保存灯板信息"), BoardInfoFile::fileFilter());
    // A cancelled chooser returns an empty path and leaves the field as it was.
    if (!path.isEmpty())
        m_path->setText(path);
}

void SaveLBInfor::on_pushButton_Save_clicked()
{
    // Both fields are trimmed, so spaces alone count as empty. The path is checked first, so when
    // both fields are empty only the path warning appears.
    QString path = m_path->text().trimmed();
    const QString name = m_name->text().trimmed();
    if (path.isEmpty()) {
        dialogs()->warning(this, tr("提示"), tr("请选择文件保存路径"));
        return;
    }
    if (name.isEmpty()) {
        dialogs()->warning(this, tr("提示"), tr("请填写灯板名字"));
        return;
    }
    // A path that already ends in the suffix is kept, whatever its letter case; any other path
    // gets a dot and the suffix appended.
    if (!path.endsWith(QStringLiteral(".") + BoardInfoFile::suffix(), Qt::CaseInsensitive))
        path += QStringLiteral(".") + BoardInfoFile::suffix();
    // The name is set on a copy, so m_board keeps its first name and a failed save leaves the
    // dialog's state unchanged.
    BoardInfo board = m_board;
    board.name = name;
    QString why;
    if (!BoardInfoFile::save(board, path, &why)) {
        dialogs()->warning(this, tr("警告"), why);
        // On failure the dialog stays open with the fields as the user typed them.
        return;
    }
    dialogs()->information(this, tr("提示"), tr("保存灯板配置文件成功"));
    accept();
}
