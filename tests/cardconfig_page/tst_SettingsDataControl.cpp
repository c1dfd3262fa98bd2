/*
 * Round-trips a form holding one widget of each class that SettingsDataControl keeps through an
 * INI file, and checks that every value comes back. Widgets are named w0 to w19 by their place in
 * the constructor's list. Saved keys therefore take the shape of the form's object name, a slash,
 * the widget name, a dot and a class name. The saving form is destroyed before restore, so the
 * fresh copy can only get its values from the file.
 */
#include <QtTest>
#include <QtWidgets>

#include "common/SettingsDataControl.h"

// A form with one control of each kept class, saved and restored into a fresh copy.
class tst_SettingsDataControl : public QObject
{
    Q_OBJECT

    struct Form
    {
        QWidget root;
        QLineEdit *line = new QLineEdit(&root);
        QTextEdit *text = new QTextEdit(&root);
        QSpinBox *spin = new QSpinBox(&root);
        QDoubleSpinBox *dspin = new QDoubleSpinBox(&root);
        QTimeEdit *time = new QTimeEdit(&root);
        QDateEdit *date = new QDateEdit(&root);
        QDateTimeEdit *dateTime = new QDateTimeEdit(&root);
        QDial *dial = new QDial(&root);
        QSlider *slider = new QSlider(&root);
        QScrollBar *scroll = new QScrollBar(&root);
        QComboBox *combo = new QComboBox(&root);
        QLabel *label = new QLabel(&root);
        QTextBrowser *browser = new QTextBrowser(&root);
        QLCDNumber *lcd = new QLCDNumber(&root);
        QProgressBar *progress = new QProgressBar(&root);
        QGroupBox *group = new QGroupBox(&root);
        QCheckBox *check = new QCheckBox(group); // a grandchild: found by recursion
        QRadioButton *radio = new QRadioButton(group);
        QTabWidget *tabs = new QTabWidget(&root);
        QStackedWidget *stack = new QStackedWidget(&root);
        // This line edit is named like a Qt-internal child. No saved key may contain qt_, and its
        // text must still be empty after restore.
        QLineEdit *internal = new QLineEdit(&root);

        Form()
        {
            root.setObjectName(QStringLiteral("form"));
            // The order of this list fixes the names: line is w0, scroll is w9, browser is w12 and
            // check is w16, which the key checks rely on.
            const QList<QWidget *> all{line, text, spin, dspin, time, date, dateTime, dial, slider, scroll, combo,
                                       label, browser, lcd, progress, group, check, radio, tabs, stack};
            for (int i = 0; i < all.size(); ++i)
                all.at(i)->setObjectName(QStringLiteral("w%1").arg(i));
            internal->setObjectName(QStringLiteral("qt_spinbox_lineedit"));
            combo->addItems({"a", "b", "c"});
            tabs->addTab(new QWidget, "1");
            tabs->addTab(new QWidget, "2");
            stack->addWidget(new QWidget);
            stack->addWidget(new QWidget);
            // The spin box range is widened so that 321 is not clamped to QSpinBox's default
            // maximum of 99.
            spin->setRange(0, 500);
            dspin->setRange(0, 50);
            progress->setRange(0, 100);
        }
    };

private slots:
    void roundTripsEveryClassAndSkipsQtChildren()
    {
        QTemporaryDir dir;
        QSettings ini(dir.filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
        {
            Form f;
            f.line->setText("line");
            f.text->setPlainText("text\nmore");
            f.spin->setValue(321);
            f.dspin->setValue(12.5);
            f.time->setTime(QTime(13, 14, 15));
            f.date->setDate(QDate(2026, 12, 13));
            f.dateTime->setDateTime(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
            f.dial->setValue(42);
            f.slider->setValue(7);
            f.scroll->setValue(9);
            f.combo->setCurrentIndex(2);
            f.label->setText("label");
            f.browser->setPlainText("browser");
            f.lcd->display(3.25);
            f.progress->setValue(55);
            f.check->setCheckState(Qt::PartiallyChecked);
            f.check->setTristate(true);
            f.radio->setChecked(true);
            f.tabs->setCurrentIndex(1);
            f.stack->setCurrentIndex(1);
            // Enabled state is saved along with values, and so is the label's position below.
            f.spin->setEnabled(false);
            f.label->move(30, 40);
            f.internal->setText("never saved");
            SettingsDataControl::save(&f.root, ini);
        }
        // Flushes the settings to disk before the keys are read back.
        ini.sync();
        QVERIFY(ini.childGroups().contains(QStringLiteral("form")));
        QVERIFY(!ini.allKeys().join(' ').contains(QStringLiteral("qt_")));
        // Each key carries a class name. The scroll bar is stored under QAbstractSlider rather
        // than QScrollBar, while the browser keeps QTextBrowser.
        QVERIFY(ini.contains(QStringLiteral("form/w16.QCheckBox")));
        QVERIFY(ini.contains(QStringLiteral("form/w9.QAbstractSlider")));
        QVERIFY(ini.contains(QStringLiteral("form/w12.QTextBrowser")));

        // A second Form gets the same object names, so each saved key finds its widget.
        Form g;
        g.check->setTristate(true);
        SettingsDataControl::restore(&g.root, ini);
        QCOMPARE(g.line->text(), QStringLiteral("line"));
        QCOMPARE(g.text->toPlainText(), QStringLiteral("text\nmore"));
        QCOMPARE(g.spin->value(), 321);
        QVERIFY(!g.spin->isEnabled());
        QCOMPARE(g.dspin->value(), 12.5);
        QCOMPARE(g.time->time(), QTime(13, 14, 15));
        QCOMPARE(g.date->date(), QDate(2026, 12, 13));
        QCOMPARE(g.dateTime->dateTime(), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(g.dial->value(), 42);
        QCOMPARE(g.slider->value(), 7);
        QCOMPARE(g.scroll->value(), 9);
        QCOMPARE(g.combo->currentIndex(), 2);
        QCOMPARE(g.label->text(), QStringLiteral("label"));
        QCOMPARE(g.label->pos(), QPoint(30, 40));
        QCOMPARE(g.browser->toPlainText(), QStringLiteral("browser"));
        QCOMPARE(g.lcd->value(), 3.25);
        QCOMPARE(g.progress->value(), 55);
        QCOMPARE(g.check->checkState(), Qt::PartiallyChecked);
        QVERIFY(g.radio->isChecked());
        QCOMPARE(g.tabs->currentIndex(), 1);
        QCOMPARE(g.stack->currentIndex(), 1);
        QVERIFY(g.internal->text().isEmpty());
    }
};

QTEST_MAIN(tst_SettingsDataControl)
#include "tst_SettingsDataControl.moc"
