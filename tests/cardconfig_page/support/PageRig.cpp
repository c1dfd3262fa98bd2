#include "PageRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace PageRig {

QMap<QString, QString> controlValues(const QWidget *root)
{
    QMap<QString, QString> out;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto *c = qobject_cast<const QComboBox *>(w))
            out.insert(name, c->currentText() + QLatin1Char('|') + QString::number(c->count()));
        else if (auto *s = qobject_cast<const QSpinBox *>(w))
            out.insert(name, QString::number(s->value()));
        else if (auto *b = qobject_cast<const QCheckBox *>(w))
            out.insert(name, b->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
        else if (auto *e = qobject_cast<const QLineEdit *>(w)) {
            // A combo's own line edit is covered by the combo.
            if (!qobject_cast<const QComboBox *>(w->parentWidget()))
                out.insert(name, e->text());
        } else if (auto *l = qobject_cast<const QLabel *>(w))
            out.insert(name, l->text());
    }
    return out;
}

} // namespace PageRig
