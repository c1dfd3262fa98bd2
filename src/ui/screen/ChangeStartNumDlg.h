#pragma once

#include <QDialog>

namespace Ui {
class ChangeStartNumDlg;
}

// Asks for the number of the first card on the output being edited. The spin box starts at 1
// each time the dialog opens, whatever was typed the time before.
class ChangeStartNumDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ChangeStartNumDlg(QWidget *parent = nullptr);
    ~ChangeStartNumDlg() override;

    // A card number travels as one byte.
    static constexpr int kMaxStartNum = 255;

public slots:
    void done(int result) override;
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

signals:
    void ChangeStartNum(int n);

private:
    Ui::ChangeStartNumDlg *ui;
};
