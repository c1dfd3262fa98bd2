#pragma once

#include <QList>
#include <QWidget>

#include "cardconfig/CardFileChooser.h"

class Dialogs;
class DisplayAdjust;
class QLabel;
class QTabWidget;

// One display adjustment page per configured screen, as tabs. Every page's frames leave
// through the dialog's Send, so the window wires one object however many screens there are.
class DisplayAdjustDialog : public QWidget
{
    Q_OBJECT
public:
    explicit DisplayAdjustDialog(QWidget *parent = nullptr);

    void setDialogs(Dialogs *dialogs);
    void setFileChooser(const CardFileChooser &chooser);
    void setTimeScale(double scale);
    const QList<DisplayAdjust *> &pages() const { return m_pages; }

public slots:
    // The pages for `ScrCount` screens; with none a warning and no page.
    void DsplAdjsUICreate(int ScrCount);

signals:
    void Send(const QStringList &frames);
    void nextSendStreams(const QString &stream);
    // A page was made: the window connects what each page needs (replies, remote commands).
    void pageCreated(DisplayAdjust *page);

private:
    Dialogs *dialogs() const;

    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
    double m_timeScale = 1.0;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_none = nullptr;
    QList<DisplayAdjust *> m_pages;
};
