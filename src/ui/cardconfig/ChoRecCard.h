#pragma once

#include <QDialog>
#include <QVector>

#include "screen/ScreenLayout.h"

class QPushButton;
class QSpinBox;
class QTableWidget;

// Picks one receiving card: from the cards the screen connection knows, or by its address
// typed in. A row clicked fills the address; the address is what counts.
class ChoRecCard : public QDialog
{
    Q_OBJECT
public:
    explicit ChoRecCard(const QVector<ScreenCard> &cards, QWidget *parent = nullptr);

    int port() const;
    int card() const;
    void setAddress(int port, int card);

protected:
    QPushButton *okButton() const { return m_ok; }

private:
    void onRowChosen(int row);

    QVector<ScreenCard> m_cards; // the BNC cards only, in table order
    QTableWidget *m_table = nullptr;
    QSpinBox *m_port = nullptr;
    QSpinBox *m_card = nullptr;
    QPushButton *m_ok = nullptr;
};

// The same choice before the parameters go to one card: the dialog says it will send.
class SenToRecCard : public ChoRecCard
{
    Q_OBJECT
public:
    explicit SenToRecCard(const QVector<ScreenCard> &cards, QWidget *parent = nullptr);
};
