#pragma once

#include <QWidget>

class QPushButton;

// The column of shortcut buttons beside the pages; entry i emits SendClickedMenu(i).
class MenuBarDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEntryCount = 9;
    explicit MenuBarDialog(QWidget *parent = nullptr);
    QPushButton *button(int index) const;
    // The screen connection buttons follow the product type like the menu's children.
    void setScreenConnectTexts(const QString &first, const QString &second);

signals:
    void SendClickedMenu(int index);

private:
    QPushButton *m_buttons[kEntryCount] = {};
};
