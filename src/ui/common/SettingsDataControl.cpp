/*
 * Walks a widget tree recursively, reading or writing QSettings keys made of each named widget's
 * object name plus a suffix. Save and restore visit widgets in the same order, inside the same
 * group, and use the same key names, so every key save writes is found by restore. suffixOf and
 * valueOf test classes in compatible orders: subclasses such as QTextBrowser or QDial get their
 * own suffix, while the value is read through the base-class branch.
 */
#include "SettingsDataControl.h"

#include <QtWidgets>

namespace {

// Unnamed widgets, and names containing "qt_" anywhere, lose only their own keys; the callers
// still descend into their children.
bool skipped(const QWidget *w)
{
    const QString name = w->objectName();
    return name.isEmpty() || name.contains(QLatin1String("qt_"));
}

// The class suffix and the value of one control; the most derived classes come first.
QString suffixOf(const QWidget *w)
{
    // Subclasses are tested before their bases: QTimeEdit and QDateEdit before QDateTimeEdit,
    // QTextBrowser before QTextEdit, QDial and QSlider before QAbstractSlider. Any other slider
    // subclass falls into ".QAbstractSlider".
    if (qobject_cast<const QLineEdit *>(w))
        return QStringLiteral(".QLineEdit");
    if (qobject_cast<const QTextBrowser *>(w))
        return QStringLiteral(".QTextBrowser");
    if (qobject_cast<const QTextEdit *>(w))
        return QStringLiteral(".QTextEdit");
    if (qobject_cast<const QSpinBox *>(w))
        return QStringLiteral(".QSpinBox");
    if (qobject_cast<const QDoubleSpinBox *>(w))
        return QStringLiteral(".QDoubleSpinBox");
    if (qobject_cast<const QTimeEdit *>(w))
        return QStringLiteral(".QTimeEdit");
    if (qobject_cast<const QDateEdit *>(w))
        return QStringLiteral(".QDateEdit");
    if (qobject_cast<const QDateTimeEdit *>(w))
        return QStringLiteral(".QDateTimeEdit");
    if (qobject_cast<const QDial *>(w))
        return QStringLiteral(".QDial");
    if (qobject_cast<const QSlider *>(w))
        return QStringLiteral(".QSlider");
    if (qobject_cast<const QAbstractSlider *>(w))
        return QStringLiteral(".QAbstractSlider");
    if (qobject_cast<const QComboBox *>(w))
        return QStringLiteral(".QComboBox");
    if (qobject_cast<const QLabel *>(w))
        return QStringLiteral(".QLabel");
    if (qobject_cast<const QLCDNumber *>(w))
        return QStringLiteral(".QLCDNumber");
    if (qobject_cast<const QProgressBar *>(w))
        return QStringLiteral(".QProgressBar");
    if (qobject_cast<const QCheckBox *>(w))
        return QStringLiteral(".QCheckBox");
    if (qobject_cast<const QRadioButton *>(w))
        return QStringLiteral(".QRadioButton");
    if (qobject_cast<const QTabWidget *>(w))
        return QStringLiteral(".QTabWidget");
    if (qobject_cast<const QStackedWidget *>(w))
        return QStringLiteral(".QStackedWidget");
    return QString();
}

// A combo box stores its index, not its text. A check box stores its check state as an int, so a
// partial tristate value survives. A QTextBrowser is read through the QTextEdit branch.
QVariant valueOf(const QWidget *w)
{
    if (auto e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto e = qobject_cast<const QTextEdit *>(w))
        return e->toPlainText();
    if (auto e = qobject_cast<const QSpinBox *>(w))
        return e->value();
    if (auto e = qobject_cast<const QDoubleSpinBox *>(w))
        return e->value();
    if (auto e = qobject_cast<const QTimeEdit *>(w))
        return e->time();
    if (auto e = qobject_cast<const QDateEdit *>(w))
        return e->date();
    if (auto e = qobject_cast<const QDateTimeEdit *>(w))
        return e->dateTime();
    if (auto e = qobject_cast<const QAbstractSlider *>(w))
        return e->value();
    if (auto e = qobject_cast<const QComboBox *>(w))
        return e->currentIndex();
    if (auto e = qobject_cast<const QLabel *>(w))
        return e->text();
    if (auto e = qobject_cast<const QLCDNumber *>(w))
        return e->value();
    if (auto e = qobject_cast<const QProgressBar *>(w))
        return e->value();
    if (auto e = qobject_cast<const QCheckBox *>(w))
        return int(e->checkState());
    if (auto e = qobject_cast<const QRadioButton *>(w))
        return e->isChecked();
    if (auto e = qobject_cast<const QTabWidget *>(w))
        return e->currentIndex();
    if (auto e = qobject_cast<const QStackedWidget *>(w))
        return e->currentIndex();
    return QVariant();
}

// Mirrors valueOf class by class. A stored value that does not convert gives the QVariant default,
// such as 0 for toInt.
void setValue(QWidget *w, const QVariant &v)
{
    if (auto e = qobject_cast<QLineEdit *>(w))
        e->setText(v.toString());
    else if (auto e = qobject_cast<QTextEdit *>(w))
        e->setPlainText(v.toString());
    else if (auto e = qobject_cast<QSpinBox *>(w))
        e->setValue(v.toInt());
    else if (auto e = qobject_cast<QDoubleSpinBox *>(w))
        e->setValue(v.toDouble());
    else if (auto e = qobject_cast<QTimeEdit *>(w))
        e->setTime(v.toTime());
    else if (auto e = qobject_cast<QDateEdit *>(w))
        e->setDate(v.toDate());
    else if (auto e = qobject_cast<QDateTimeEdit *>(w))
        e->setDateTime(v.toDateTime());
    else if (auto e = qobject_cast<QAbstractSlider *>(w))
        e->setValue(v.toInt());
    else if (auto e = qobject_cast<QComboBox *>(w))
        e->setCurrentIndex(v.toInt());
    else if (auto e = qobject_cast<QLabel *>(w))
        e->setText(v.toString());
    else if (auto e = qobject_cast<QLCDNumber *>(w))
        e->display(v.toDouble());
    else if (auto e = qobject_cast<QProgressBar *>(w))
        e->setValue(v.toInt());
    else if (auto e = qobject_cast<QCheckBox *>(w))
        e->setCheckState(Qt::CheckState(v.toInt()));
    else if (auto e = qobject_cast<QRadioButton *>(w))
        e->setChecked(v.toBool());
    else if (auto e = qobject_cast<QTabWidget *>(w))
        e->setCurrentIndex(v.toInt());
    else if (auto e = qobject_cast<QStackedWidget *>(w))
        e->setCurrentIndex(v.toInt());
}

void saveChildren(const QWidget *parent, QSettings &s)
{
    // Direct children plus recursion visit each descendant once, parent before children. For
    // example, a QSpinBox named "spinBox_W" under a root named "Page" writes
    // "Page/spinBox_W.size", ".enabled", ".pos" and ".QSpinBox".
    for (const QWidget *w : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!skipped(w)) {
            const QString name = w->objectName();
            s.setValue(name + QStringLiteral(".size"), w->size());
            // The widget's own setting, not what a disabled parent makes of it.
            s.setValue(name + QStringLiteral(".enabled"), !w->testAttribute(Qt::WA_ForceDisabled));
            s.setValue(name + QStringLiteral(".pos"), w->pos());
            const QString suffix = suffixOf(w);
            if (!suffix.isEmpty())
                s.setValue(name + suffix, valueOf(w));
        }
        // The recursion also runs for skipped widgets, so named controls inside unnamed containers
        // are still saved.
        saveChildren(w, s);
    }
}

void restoreChildren(QWidget *parent, QSettings &s)
{
    for (QWidget *w : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!skipped(w)) {
            const QString name = w->objectName();
            // Each key is applied only if present, so a partial or older settings file changes
            // only what it holds.
            if (s.contains(name + QStringLiteral(".size")))
                w->resize(s.value(name + QStringLiteral(".size")).toSize());
            if (s.contains(name + QStringLiteral(".enabled")))
                w->setEnabled(s.value(name + QStringLiteral(".enabled")).toBool());
            if (s.contains(name + QStringLiteral(".pos")))
                w->move(s.value(name + QStringLiteral(".pos")).toPoint());
            const QString key = name + suffixOf(w);
            // The key equals the name only when suffixOf knows no class; such widgets get geometry
            // and enabled state but no value.
            if (key != name && s.contains(key))
                setValue(w, s.value(key));
        }
        restoreChildren(w, s);
    }
}

} // namespace

void SettingsDataControl::save(const QWidget *widget, QSettings &settings)
{
    // Only descendants are stored, under a group named after the root; the root widget's own
    // geometry and value are not saved.
    settings.beginGroup(widget->objectName());
    saveChildren(widget, settings);
    settings.endGroup();
}

void SettingsDataControl::restore(QWidget *widget, QSettings &settings)
{
    settings.beginGroup(widget->objectName());
    restoreChildren(widget, settings);
    settings.endGroup();
}
