/*
 * Helpers for widget page tests: they read controls by objectName, set them as a user would, click
 * buttons, gather frames from Send spies and build a filled-in CardConfigModel. controlValues
 * turns a page into a name-to-value map, and fileControls trims that map to what a saved file
 * brings back, so two pages can be compared control by control. Lookups go through findChild by
 * objectName, so each name used must be unique under the page.
 */
#include "PageRig.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "cardconfig/ParamChoices.h"
#include "cardconfig/RefreshCalculator.h"

namespace PageRig {

// findChildren searches the whole tree. Names starting with "qt_" belong to Qt's own inner widgets
// and are skipped. A combo is recorded as its text plus its item count, so a combo showing "20.8"
// with 5 items gives "20.8|5". A changed list then shows up even when the shown text is the same.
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

void setControl(QWidget &page, const QString &name, const QString &value)
{
    // QVERIFY2 returns from this function when the name is missing, so nothing below runs.
    QWidget *w = page.findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        // An editable combo takes text not in its list as edit text. Otherwise findText may give
        // -1, which clears the combo, and the QCOMPARE fails.
        const int i = c->findText(value);
        if (c->isEditable() && i < 0)
            c->setEditText(value);
        else
            c->setCurrentIndex(i);
        QCOMPARE(c->currentText(), value);
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        // Text that is not a number gives 0, and the spin box clamps whatever it gets to its
        // range.
        s->setValue(value.toInt());
    } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
        // Only the exact text "true" checks the box; anything else clears it.
        b->setChecked(value == QLatin1String("true"));
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(value);
    } else {
        // Any other kind of widget fails the test, naming the control.
        QFAIL(qPrintable(name));
    }
}

QString text(QWidget &page, const QString &name)
{
    // A combo wins over a label, and a label over a line edit. A missing name yields "<no name>"
    // text, so a comparison fails while showing the name.
    if (auto *c = page.findChild<QComboBox *>(name))
        return c->currentText();
    if (auto *l = page.findChild<QLabel *>(name))
        return l->text();
    if (auto *e = page.findChild<QLineEdit *>(name))
        return e->text();
    return QStringLiteral("<no %1>").arg(name);
}

void click(QWidget &page, const QString &button)
{
    auto *b = page.findChild<QPushButton *>(button);
    QVERIFY2(b, qPrintable(button));
    b->click();
}

QStringList sent(const QSignalSpy &spy)
{
    QStringList all;
    // The first argument of each emission is a list of frames; the lists are joined in emission
    // order.
    for (const QList<QVariant> &args : spy)
        all += args.at(0).toStringList();
    return all;
}

QStringList registerList(int count, const QString &value)
{
    QStringList l;
    for (int i = 0; i < count; ++i)
        l << value;
    return l;
}

CardConfigModel configured(PROD_TYPE product, bool icnd)
{
    // With icnd set, the common timing fields keep their defaults and the Icnd2065Params are
    // filled instead.
    CardConfigModel m;
    m.productType = product;
    BasicParams &b = m.basic;
    if (!icnd) {
        b.dclkFreq = QStringLiteral("20.8");
        // The phase list depends on the chosen DCLK frequency; value(1) takes its second entry, or
        // empty text if the list is shorter.
        b.dclkPhase = ParamChoices::dclkPhases(b.dclkFreq).value(1);
        b.gclkFreq = QStringLiteral("25.0");
        b.refreshRate = QStringLiteral("2");
        b.singleLineGclkCnt = QStringLiteral("256");
        b.gclkDouble = true;
        b.dutyRatio = QStringLiteral("75");
        b.tDead = 5;
        b.newLine = 4;
        b.afterGlow = 9;
    }
    if (product == PROD_TYPE_HDMI) {
        // Chip, scan, IC amount and product texts are kept for the HDMI product only.
        b.connectIcAmount = 20;
        // An ICND2065 file keeps no figures of the common page, which follow the scan.
        b.scan2 = icnd ? b.scan2 : 7;
        b.moduleChip2 = icnd ? ParamChoices::kChip2Icnd2065 : 2;
        ProductTexts &t = m.productHdmi;
        t[size_t(ProductField::ProductType)] = QStringLiteral("P3.9室内");
        t[size_t(ProductField::PixelSize)] = QStringLiteral("3.9mm");
        t[size_t(ProductField::ProtectionLevel)] = QStringLiteral("IP65");
        if (!icnd)
            m.registers.mbi5153[4] = QStringLiteral("1A2B");
    }
    // apply runs on the basic fields set above; the ICND2065 fields are filled only after it.
    RefreshCalculator::apply(m);
    if (icnd) {
        Icnd2065Params &c = m.icnd;
        c.dclkFreq = QStringLiteral("5.0");
        c.freqDivCoef = QStringLiteral("5.0");
        c.dclkPhase = QStringLiteral("4");
        c.refreshRate = QStringLiteral("16");
        c.singleLineDclkCnt = 300;
        c.newLine2 = 6;
        c.deadTimeLevel = 5;
        c.deadTimeEnhance = true;
        c.refreshFreq = QStringLiteral("1920");
        // Every ICND2065 red group gets the same register text.
        m.registers.icndRed = registerList(DriverRegisters::kIcnd2065Groups, QStringLiteral("00AA"));
    }
    return m;
}

QMap<QString, QString> fileControls(const QWidget &page, PROD_TYPE product)
{
    QMap<QString, QString> values = PageRig::controlValues(&page);
    // The outcome line says what the page did last, which no file brings back.
    values.remove(QStringLiteral("label_Status"));
    if (product == PROD_TYPE_BNC) {
        // For BNC, every "lineEdit_" control is dropped; erase returns the following iterator, so
        // the loop neither skips nor repeats an entry.
        for (auto it = values.begin(); it != values.end();)
            it = it.key().startsWith(QLatin1String("lineEdit_")) ? values.erase(it) : std::next(it);
    }
    return values;
}

} // namespace PageRig
