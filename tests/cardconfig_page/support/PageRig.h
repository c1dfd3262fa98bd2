#pragma once

#include <QMap>
#include <QStringList>

#include "common/Dialogs.h"

class QWidget;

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
        return false;
    }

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
};

namespace PageRig {

// objectName -> shown value of every named combo, spin box, check box, line edit and label
// under `root`, so two pages can be compared control by control.
QMap<QString, QString> controlValues(const QWidget *root);

} // namespace PageRig
