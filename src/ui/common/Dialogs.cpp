/*
 * Default message boxes and prompts, all modal. Warning, critical and information share one helper
 * with a single translated "确定" button. Question, password, folder and file prompts call the
 * static Qt dialog functions and return their answers.
 */
#include "Dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {
void show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // The box starts with no buttons, so its only button carries the "确定" text translated under
    // the "Dialogs" context instead of Qt's standard OK label.
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.addButton(QCoreApplication::translate("Dialogs", "确定"), QMessageBox::AcceptRole);
    box.exec();
}
} // namespace

void Dialogs::warning(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Warning, title, text);
}

void Dialogs::critical(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Critical, title, text);
}

void Dialogs::information(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Information, title, text);
}

bool Dialogs::question(QWidget *parent, const QString &title, const QString &text)
{
    // Any answer other than Yes, including closing the box, gives false.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QString Dialogs::password(QWidget *parent, const QString &title, const QString &label, bool *ok)
{
    return QInputDialog::getText(parent, title, label, QLineEdit::Password, QString(), ok);
}

QString Dialogs::existingDirectory(QWidget *parent, const QString &title)
{
    return QFileDialog::getExistingDirectory(parent, title);
}

QString Dialogs::openFileName(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}
