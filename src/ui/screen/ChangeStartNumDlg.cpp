#include "ChangeStartNumDlg.h"

#include "ui_ChangeStartNumDlg.h"

ChangeStartNumDlg::ChangeStartNumDlg(QWidget *parent) : QDialog(parent), ui(new Ui::ChangeStartNumDlg)
{
    ui->setupUi(this);
    ui->spinBox_StartNum->setRange(1, kMaxStartNum);
}

ChangeStartNumDlg::~ChangeStartNumDlg()
{
    delete ui;
}

void ChangeStartNumDlg::on_pushButton_OK_clicked()
{
    emit ChangeStartNum(ui->spinBox_StartNum->value());
    accept();
}

void ChangeStartNumDlg::on_pushButton_Cancel_clicked()
{
    reject();
}

// Every way out (OK, Cancel, Escape, the close button) leaves 1 for the next time.
void ChangeStartNumDlg::done(int result)
{
    ui->spinBox_StartNum->setValue(1);
    QDialog::done(result);
}
