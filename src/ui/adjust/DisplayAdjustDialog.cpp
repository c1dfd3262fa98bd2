/*
 * Builds a tab per screen, each holding a DisplayAdjust page, and relays every page's Send and
 * nextSendStreams through this widget's own signals. The dialogs, file chooser and time scale are
 * kept in members, so the setters reach existing pages and DsplAdjsUICreate hands the same values
 * to each page it makes. With no screens the tabs hide and a centred label shows instead.
 */
#include "DisplayAdjustDialog.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DisplayAdjust.h"
#include "common/Dialogs.h"

DisplayAdjustDialog::DisplayAdjustDialog(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DisplayAdjustDialog"));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget_Screens"));
    m_none = new QLabel(tr("没有可配置的显示屏，请先配置显示屏！"), this);
    m_none->setObjectName(QStringLiteral("label_NoScreen"));
    m_none->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_none, 1);
    m_none->hide();
}

// Returns the injected Dialogs or, while none is set, one function-local static shared by all
// instances, so callers never get null.
Dialogs *DisplayAdjustDialog::dialogs() const
{
    static Dialogs fallback;
    return m_dialogs ? m_dialogs : &fallback;
}

void DisplayAdjustDialog::setDialogs(Dialogs *dialogs)
{
    m_dialogs = dialogs;
    for (DisplayAdjust *page : m_pages)
        page->setDialogs(dialogs);
}

void DisplayAdjustDialog::setFileChooser(const CardFileChooser &chooser)
{
    m_chooser = chooser;
    for (DisplayAdjust *page : m_pages)
        page->setFileChooser(chooser);
}

void DisplayAdjustDialog::setTimeScale(double scale)
{
    m_timeScale = scale;
    for (DisplayAdjust *page : m_pages)
        page->setTimeScale(scale);
}

void DisplayAdjustDialog::DsplAdjsUICreate(int ScrCount)
{
    // removeTab does not delete the page, so each is deleted here; m_pages is cleared next because
    // it still holds those pointers.
    while (m_tabs->count() > 0) {
        QWidget *w = m_tabs->widget(0);
        m_tabs->removeTab(0);
        delete w;
    }
    m_pages.clear();
    const bool none = ScrCount <= 0;
    m_tabs->setVisible(!none);
    m_none->setVisible(none);
    if (none) {
        dialogs()->warning(this, tr("警告"), tr("没有可配置的显示屏，请先配置显示屏！"));
        return;
    }
    for (int i = 0; i < ScrCount; ++i) {
        auto *page = new DisplayAdjust;
        page->setDialogs(m_dialogs);
        page->setFileChooser(m_chooser);
        page->setTimeScale(m_timeScale);
        connect(page, &DisplayAdjust::Send, this, &DisplayAdjustDialog::Send);
        connect(page, &DisplayAdjust::nextSendStreams, this, &DisplayAdjustDialog::nextSendStreams);
        // Tabs are numbered from 1, so ScrCount 3 gives tabs 1, 2 and 3.
        m_tabs->addTab(page, tr("显示屏%1").arg(i + 1));
        m_pages << page;
        emit pageCreated(page);
    }
}
