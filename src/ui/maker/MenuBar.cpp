/*
 * Builds a row of tool buttons from a list of main entries and reports every click as
 * ClickedMenu(main, sub, child). Each entry may have a drop-down of sub-entries, and a sub-entry
 * may hold children. m_entries holds the texts, m_children the children of each sub-entry and
 * m_checkedSub the exclusive choices. rebuild recreates every button and menu from these, while
 * setChildren replaces only one button's menu. Children are numbered from 1.
 */
#include "MenuBar.h"

#include <QActionGroup>

#include "QtGui.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

MenuBar::MenuBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MenuBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
}

void MenuBar::setEntries(const QVector<Entry> &entries)
{
    m_entries = entries;
    // Every sub-entry starts with no children, so buildMenu can index m_children for any valid
    // main and sub index. Children set earlier are discarded.
    m_children.clear();
    for (const Entry &e : entries)
        m_children.append(QVector<QStringList>(e.subs.size()));
    rebuild();
}

void MenuBar::setChildren(int mainIndex, int subIndex, const QStringList &children)
{
    // Indices out of range are ignored.
    if (mainIndex < 0 || mainIndex >= m_children.size() || subIndex < 0 || subIndex >= m_children[mainIndex].size())
        return;
    m_children[mainIndex][subIndex] = children;
    // Only this button's menu is replaced. The old menu is parented to the bar, not the button, so
    // it is deleted here after the button has let go of it.
    if (mainIndex < m_buttons.size()) {
        QMenu *old = m_buttons[mainIndex]->menu();
        m_buttons[mainIndex]->setMenu(buildMenu(mainIndex));
        delete old;
    }
}

QString MenuBar::itemText(int mainIndex, int subIndex, int childIndex) const
{
    if (mainIndex < 0 || mainIndex >= m_entries.size())
        return QString();
    // A sub index out of range returns the main entry's text. A child index of 0 or out of range
    // returns the sub-entry's text. For example, (0, 2, 1) gives the first child of sub-entry 2.
    const Entry &e = m_entries[mainIndex];
    if (subIndex < 0 || subIndex >= e.subs.size())
        return e.text;
    const QStringList &children = m_children[mainIndex][subIndex];
    if (childIndex >= 1 && childIndex <= children.size())
        return children.at(childIndex - 1);
    return e.subs.at(subIndex);
}

QStringList MenuBar::subTexts(int mainIndex) const
{
    return mainIndex >= 0 && mainIndex < m_entries.size() ? m_entries[mainIndex].subs : QStringList();
}

QStringList MenuBar::childTexts(int mainIndex, int subIndex) const
{
    if (mainIndex < 0 || mainIndex >= m_children.size() || subIndex < 0 || subIndex >= m_children[mainIndex].size())
        return QStringList();
    return m_children[mainIndex][subIndex];
}

QToolButton *MenuBar::mainButton(int mainIndex) const
{
    return mainIndex >= 0 && mainIndex < m_buttons.size() ? m_buttons[mainIndex] : nullptr;
}

void MenuBar::setExclusiveChoice(int mainIndex, int checkedSub)
{
    // The choice is kept per main index, so it survives later rebuilds and setEntries.
    m_checkedSub.insert(mainIndex, checkedSub);
    rebuild();
}

void MenuBar::select(int mainIndex)
{
    // Every button is restyled. A rebuild resets all of them to the unselected style.
    const QtGui skin;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setStyleSheet(i == mainIndex ? skin.getMenuSelStyle() : skin.getMenuInitStyle());
}

QMenu *MenuBar::buildMenu(int mainIndex)
{
    const Entry &e = m_entries[mainIndex];
    // No sub-entries means no menu, and rebuild then makes the button itself emit with sub -1.
    if (e.subs.isEmpty())
        return nullptr;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu_%1").arg(mainIndex));
    QActionGroup *choice = nullptr;
    // The exclusive group exists only for main entries given a choice; sub-entries with children
    // are not added to it.
    if (m_checkedSub.contains(mainIndex)) {
        choice = new QActionGroup(menu);
        choice->setExclusive(true);
    }
    for (int s = 0; s < e.subs.size(); ++s) {
        const QStringList &children = m_children[mainIndex][s];
        if (children.isEmpty()) {
            QAction *a = menu->addAction(e.subs.at(s));
            a->setObjectName(QStringLiteral("menuAction_%1_%2").arg(mainIndex).arg(s));
            if (choice) {
                a->setCheckable(true);
                a->setChecked(m_checkedSub.value(mainIndex) == s);
                choice->addAction(a);
            }
            // A plain sub-entry reports child 0, and its children report c + 1.
            connect(a, &QAction::triggered, this, [this, mainIndex, s] { emit ClickedMenu(mainIndex, s, 0); });
            continue;
        }
        QMenu *sub = menu->addMenu(e.subs.at(s));
        for (int c = 0; c < children.size(); ++c) {
            QAction *a = sub->addAction(children.at(c));
            a->setObjectName(QStringLiteral("menuAction_%1_%2_%3").arg(mainIndex).arg(s).arg(c + 1));
            connect(a, &QAction::triggered, this, [this, mainIndex, s, c] { emit ClickedMenu(mainIndex, s, c + 1); });
        }
    }
    return menu;
}

void MenuBar::rebuild()
{
    // The buttons go first, then the menus parented to the bar, then the emptied layout items,
    // including the trailing stretch.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    // The buttons do not own their menus; old ones would pile up with stale actions.
    qDeleteAll(findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
    auto *box = static_cast<QHBoxLayout *>(layout());
    while (box->count() > 0)
        delete box->takeAt(0);
    const QtGui skin;
    for (int m = 0; m < m_entries.size(); ++m) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("menuButton_%1").arg(m));
        b->setText(m_entries[m].text);
        b->setStyleSheet(skin.getMenuInitStyle());
        if (QMenu *menu = buildMenu(m)) {
            b->setMenu(menu);
            b->setPopupMode(QToolButton::InstantPopup);
        } else {
            connect(b, &QToolButton::clicked, this, [this, m] { emit ClickedMenu(m, -1, 0); });
        }
        box->addWidget(b);
        m_buttons.append(b);
    }
    box->addStretch(1);
}
