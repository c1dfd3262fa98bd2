#pragma once

#include <QMap>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QMenu;
class QToolButton;

// A row of main menu buttons, each with a drop-down of sub-entries; a sub-entry may carry
// children. Clicking emits ClickedMenu(main, sub, child): sub is -1 for a main entry without
// sub-entries, child is 0 for a sub-entry itself and 1.. for its children.
class MenuBar : public QWidget
{
    Q_OBJECT
public:
    struct Entry
    {
        QString text;
        QStringList subs;
    };

    explicit MenuBar(QWidget *parent = nullptr);

    void setEntries(const QVector<Entry> &entries);
    void setChildren(int mainIndex, int subIndex, const QStringList &children);
    QString itemText(int mainIndex, int subIndex, int childIndex) const;
    int mainCount() const { return m_entries.size(); }
    QStringList subTexts(int mainIndex) const;
    QStringList childTexts(int mainIndex, int subIndex) const;
    QToolButton *mainButton(int mainIndex) const;
    // Marks a main button selected with the skin's selected style.
    void select(int mainIndex);
    // The sub-entries of a main entry become exclusive choices with checkedSub checked
    // (the language menu shows the language in use).
    void setExclusiveChoice(int mainIndex, int checkedSub);

signals:
    void ClickedMenu(int MainMenuIndex, int SubMenuIndex, int ChildMenuIndex);

private:
    void rebuild();
    QMenu *buildMenu(int mainIndex);

    QVector<Entry> m_entries;
    QVector<QVector<QStringList>> m_children; // [main][sub]
    QVector<QToolButton *> m_buttons;
    QMap<int, int> m_checkedSub; // main index -> checked sub-entry
};
