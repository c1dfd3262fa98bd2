#pragma once

#include <QMap>
#include <QStringList>

#include <QDebug>
#include <QSignalSpy>
#include <QWidget>

#include "cardconfig/CardConfigModel.h"
#include "common/Dialogs.h"

// Records every message box instead of showing it.
class RecordingDialogs : public Dialogs
{
public:
    struct Box
    {
        QString title, text;
    };
    void warning(QWidget *, const QString &title, const QString &text) override { m_boxes.append({title, text}); }
    void critical(QWidget *, const QString &title, const QString &text) override { m_boxes.append({title, text}); }
    void information(QWidget *, const QString &title, const QString &text) override { m_boxes.append({title, text}); }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        m_boxes.append({title, text});
        return m_answer;
    }
    // The answer to every question; No unless set.
    void setAnswer(bool yes) { m_answer = yes; }

    const QList<Box> &boxes() const { return m_boxes; }
    QStringList texts() const
    {
        QStringList out;
        for (const Box &b : m_boxes)
            out << b.text;
        return out;
    }
    void clear() { m_boxes.clear(); }

private:
    QList<Box> m_boxes;
    bool m_answer = false;
};

namespace PageRig {

template<typename T>
T *child(QWidget &page, const QString &name)
{
    T *w = page.findChild<T *>(name);
    if (!w)
        qWarning() << "no widget" << name;
    return w;
}

// Changes a control the way a user does, so its change signals fire.
void setControl(QWidget &page, const QString &name, const QString &value);
// The text a combo, label or line edit shows.
QString text(QWidget &page, const QString &name);
void click(QWidget &page, const QString &button);
// Every frame of every Send recorded by the spy, in order.
QStringList sent(const QSignalSpy &spy);
QStringList registerList(int count, const QString &value);
// A configuration far from the defaults in every field a file of its kind keeps.
CardConfigModel configured(PROD_TYPE product, bool icnd);
// The controls a file brings back (the BNC product texts are not kept in one).
QMap<QString, QString> fileControls(const QWidget &page, PROD_TYPE product);

// objectName -> shown value of every named combo, spin box, check box, line edit and label
// under `root`, so two pages can be compared control by control.
QMap<QString, QString> controlValues(const QWidget *root);

} // namespace PageRig
