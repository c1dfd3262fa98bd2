#pragma once

#include <QDialog>

#include "CardFileChooser.h"
#include "cardconfig/BoardInfo.h"

class Dialogs;
class QLineEdit;

// Saves a board into the cabinet library: the user names it and picks the file.
class SaveLBInfor : public QDialog
{
    Q_OBJECT
public:
    explicit SaveLBInfor(const BoardInfo &board, QWidget *parent = nullptr);

    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    void setFileChooser(const CardFileChooser &chooser) { m_chooser = chooser; }

public slots:
    void on_pushButton_Browse_clicked();
    void on_pushButton_Save_clicked();

private:
    Dialogs *dialogs() const;

    BoardInfo m_board;
    QLineEdit *m_name;
    QLineEdit *m_path;
    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
};
