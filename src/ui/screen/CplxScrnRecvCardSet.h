#pragma once

#include <QDialog>
#include <QStringList>

class Dialogs;
class QLineEdit;
namespace Ui {
class CplxScrnRecvCardSet;
}

// Adds a receiving card to the complex screen's list, or edits one. Checks that each of the
// seven values fits what a cutting table carries and hands the texts to the page, which
// checks for duplicates. Add mode stays open for the next card; edit mode closes on OK.
class CplxScrnRecvCardSet : public QDialog
{
    Q_OBJECT
public:
    // The fields in the order of the table's columns and of the signals' arguments.
    enum Field { SendCard, Port, RecvCard, StartX, StartY, Width, Height, FieldCount };

    explicit CplxScrnRecvCardSet(QWidget *parent = nullptr);
    ~CplxScrnRecvCardSet() override;

    void setAddMode();
    // The seven texts of the row being edited, in field order.
    void setEditMode(const QStringList &seven);
    bool isEditMode() const { return m_edit; }
    QStringList values() const;

    // Message boxes go through here (tests script them); nullptr restores the real boxes.
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }

    // The seven values as numbers, each in its range; false with a message naming the first
    // field that is empty, not a whole number or out of range.
    static bool check(const QStringList &seven, const QStringList &names, QList<qint64> *numbers, QString *error);

public slots:
    void OnAddOrOkClicked();
    void on_pushButton_Cancel_clicked();

signals:
    void Add(const QString &sendcardnum, const QString &netportnum, const QString &receivecardnum,
             const QString &startcoordx, const QString &startcoordy, const QString &receivewidth,
             const QString &receiveheight);
    void Edit(const QString &sendcardnum, const QString &netportnum, const QString &receivecardnum,
              const QString &startcoordx, const QString &startcoordy, const QString &receivewidth,
              const QString &receiveheight);

private:
    QLineEdit *edit(int field) const;
    QStringList fieldNames() const;
    Dialogs *dialogs() const;

    Ui::CplxScrnRecvCardSet *ui;
    Dialogs *m_dialogs = nullptr;
    bool m_edit = false;
};
