/*
 * Checks that, with the English catalogue installed, no text a user can read contains CJK
 * characters. textsOf lists the readable texts of one widget, and chineseTexts walks a widget tree
 * and keeps those texts that hasCjk flags. The tests apply this to every page, tab and menu entry
 * of a MainWindow in factory, debug and developer modes, to each dialog in dialogCases, and to
 * label and message lists taken from core classes. Other tests switch the language twice through
 * the menu and compare snapshots, and check that a board file has the same bytes in either
 * language. Each window takes its language from AppSettings when startWindow builds it.
 */
#include <QtTest>
#include <QtWidgets>

#include <functional>

#include "MainWindow.h"
#include "ProgramLauncher.h"
#include "calibration/GrayCorrectionDialog.h"
#include "calibration/LightDarkLineAdjustDialog.h"
#include "calibration/PosCalDialog.h"
#include "calibration/TestImageWindow.h"
#include "cardconfig/BoardInfo.h"
#include "cardconfig/ChoRecCard.h"
#include "cardconfig/ISetWizard1.h"
#include "cardconfig/ISetWizard2.h"
#include "cardconfig/ISetWizard3.h"
#include "cardconfig/ISetWizard4.h"
#include "cardconfig/ISetWizard5.h"
#include "cardconfig/ISetWizard9.h"
#include "cardconfig/SaveLBInfor.h"
#include "driveric/ICND2065AdvancedMode.h"
#include "driveric/ICND2065Dialog.h"
#include "driveric/MBI5153ExtDialog.h"
#include "driveric/MBI5353ExtDialog.h"
#include "driveric/MBI5359ExtDialog.h"
#include "cardconfig/ISetSettings.h"
#include "cardconfig/XSPPZDialog.h"
#include "cardconfig/BasicBatch.h"
#include "cardconfig/FactoryFileType.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/ProductList.h"
#include "cardconfig/RcfgFile.h"
#include "cardconfig/TransferBatches.h"
#include "cardconfig/XSPPZForm.h"
#include "common/Dialogs.h"
#include "link/SerialPortMonitor.h"
#include "link/SerialSetDialog.h"
#include "maker/MenuBar.h"
#include "maker/ModuleExchangeDialog.h"
#include "maker/TopologyMainDlg.h"
#include "screen/ChangeStartNumDlg.h"
#include "screen/CplxScrnRecvCardSet.h"
#include "settings/AppPaths.h"
#include "settings/AppSettings.h"
#include "settings/PasswordSetting.h"
#include "settings/TranslatorSet.h"
#include "upgrade/FPGAUpgradeDlg.h"
#include "upgrade/MCUUpgradeDlg.h"
#include "WaitDialog.h"

namespace {

// Labels that read the same in both languages: the language menu names Chinese in Chinese.
const QStringList kChineseInBothLanguages{QStringLiteral("中文")};

// True when any UTF-16 unit lies in U+3000–U+9FFF (CJK symbols and punctuation through the unified
// ideographs) or in U+FF00–U+FFEF (full-width forms). For example, "OK（1）" counts because of the
// full-width parenthesis U+FF08. Characters outside the BMP are surrogate pairs and never match.
// The exemption list is compared against the whole text, so an exempt word inside a longer label
// still counts.
bool hasCjk(const QString &text)
{
    if (kChineseInBothLanguages.contains(text))
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// Joins the chain from root down to w with slashes, each step using its objectName or, when that
// is empty, its class name. For example, root "win", page "pageA" and an unnamed label give
// "win/pageA/QLabel". Unnamed siblings of one class share a path. If root is not an ancestor, the
// walk runs up to the top-level widget.
QString pathOf(const QWidget *w, const QWidget *root)
{
    QStringList parts;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        parts.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
        if (p == root)
            break;
    }
    return parts.join(QLatin1Char('/'));
}

// Every text of one widget a user can read, each as "what: text".
QStringList textsOf(QWidget *w)
{
    QStringList out;
    // Empty texts are dropped. "what" is a label without ": " in it, so chineseTexts can cut it
    // off at the first ": ".
    auto add = [&out](const char *what, const QString &text) {
        if (!text.isEmpty())
            out << QLatin1String(what) + QStringLiteral(": ") + text;
    };
    add("title", w->windowTitle());
    add("tooltip", w->toolTip());
    add("status tip", w->statusTip());
    add("what's this", w->whatsThis());
    // Actions attached to the widget are read as well, which covers the entries of menus and tool
    // bars.
    for (QAction *a : w->actions()) {
        add("action", a->text());
        add("action tooltip", a->toolTip());
    }
    // The casts are independent, not else-if: a widget is read once under every listed class it
    // derives from.
    if (auto *l = qobject_cast<QLabel *>(w))
        add("text", l->text());
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        add("text", b->text());
    if (auto *g = qobject_cast<QGroupBox *>(w))
        add("title", g->title());
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        add("text", e->text());
        add("placeholder", e->placeholderText());
    }
    if (auto *e = qobject_cast<QTextEdit *>(w)) {
        // Only the first 2000 characters of an edit's contents are read.
        add("text", e->toPlainText().left(2000));
        add("placeholder", e->placeholderText());
    }
    if (auto *e = qobject_cast<QPlainTextEdit *>(w)) {
        add("text", e->toPlainText().left(2000));
        add("placeholder", e->placeholderText());
    }
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        for (int i = 0; i < c->count(); ++i)
            add("item", c->itemText(i));
        // currentText also covers an editable combo box whose text is not one of its items.
        add("text", c->currentText());
    }
    if (auto *s = qobject_cast<QSpinBox *>(w)) {
        add("prefix", s->prefix());
        add("suffix", s->suffix());
        add("special value", s->specialValueText());
    }
    if (auto *s = qobject_cast<QDoubleSpinBox *>(w)) {
        add("prefix", s->prefix());
        add("suffix", s->suffix());
        add("special value", s->specialValueText());
    }
    if (auto *t = qobject_cast<QTabBar *>(w)) {
        for (int i = 0; i < t->count(); ++i) {
            add("tab", t->tabText(i));
            add("tab tooltip", t->tabToolTip(i));
        }
    }
    if (auto *p = qobject_cast<QProgressBar *>(w))
        add("format", p->format());
    if (auto *m = qobject_cast<QMenu *>(w))
        add("menu", m->title());
    // Item views are read through their model at the view's root index, capped at 300 rows and 60
    // columns. Child rows of a tree model are not visited.
    if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
        const QAbstractItemModel *model = v->model();
        const int rows = qMin(model->rowCount(v->rootIndex()), 300);
        const int columns = qMin(model->columnCount(v->rootIndex()), 60);
        for (int c = 0; c < columns; ++c)
            add("header", model->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < rows; ++r) {
            add("row header", model->headerData(r, Qt::Vertical).toString());
            for (int c = 0; c < columns; ++c) {
                const QModelIndex i = model->index(r, c, v->rootIndex());
                add("item", i.data(Qt::DisplayRole).toString());
                add("item tooltip", i.data(Qt::ToolTipRole).toString());
            }
        }
    }
    return out;
}

// "widget path: what: text" of every text under root that is Chinese, hidden widgets included
// (a page shows and hides parts by product type and mode).
QStringList chineseTexts(QWidget *root)
{
    QStringList out;
    QList<QWidget *> widgets{root};
    // findChildren is recursive, so the whole subtree is walked, with root itself first.
    widgets += root->findChildren<QWidget *>();
    for (QWidget *w : qAsConst(widgets)) {
        for (const QString &t : textsOf(w)) {
            // Only the part after "what: " is tested; for "item: Red" that part is "Red". Every
            // entry from textsOf contains ": ", so indexOf never returns -1 here.
            if (hasCjk(t.mid(t.indexOf(QStringLiteral(": ")) + 2)))
                out << pathOf(w, root) + QStringLiteral(" | ") + t;
        }
    }
    return out;
}

// Every text under root, keyed by its widget, to compare one language run with another.
QStringList allTexts(QWidget *root)
{
    QStringList out;
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    // Every text is kept, in findChildren order, so two snapshots line up entry by entry only when
    // the widgets are created in the same order.
    for (QWidget *w : qAsConst(widgets)) {
        for (const QString &t : textsOf(w))
            out << pathOf(w, root) + QStringLiteral(" | ") + t;
    }
    return out;
}

// Message boxes and prompts only record what they would have shown; a password prompt gets the
// given answer, or is cancelled without one.
class RecordingDialogs : public Dialogs
{
public:
    // shown is not owned and must outlive this object. An empty password means every password
    // prompt is cancelled.
    explicit RecordingDialogs(QStringList *shown, const QString &password = QString())
        : m_shown(shown), m_password(password)
    {
    }
    // Each message adds two entries, title then text, so titles are checked for Chinese too.
    void warning(QWidget *, const QString &title, const QString &text) override { record(title, text); }
    void critical(QWidget *, const QString &title, const QString &text) override { record(title, text); }
    void information(QWidget *, const QString &title, const QString &text) override { record(title, text); }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        record(title, text);
        return false;
    }
    // The prompt's title and label are recorded like any message. *ok is true only when a
    // non-empty password was given.
    QString password(QWidget *, const QString &title, const QString &label, bool *ok) override
    {
        record(title, label);
        *ok = !m_password.isEmpty();
        return m_password;
    }

private:
    void record(const QString &title, const QString &text) { *m_shown << title << text; }
    QStringList *m_shown;
    QString m_password;
};

// No plug-in program is on this machine, and no document opens.
class NoPrograms : public ProgramLauncher
{
public:
    // start does nothing, locate finds nothing and open fails, so no program or document outside
    // the test process is started.
    void start(const QString &) override {}
    QString locate(const QString &) const override { return QString(); }
    bool open(const QString &) override { return false; }
};

// Four rounds of delivering posted LayoutRequest events and processing the rest. Layouts that post
// further requests, and work queued by showing a page or tab, therefore finish before any text is
// read.
void layOut()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// The dialogs the pages open from their buttons, built directly; a new dialog joins this table.
struct DialogCase
{
    // Row name in the data table, and the name a failure is reported under.
    const char *name;
    // Returns a new widget on each call; the test owns it and deletes it.
    std::function<QWidget *()> make;
};

// One ISetSettings shared by every wizard case and by XSPPZDialog, created on first use and
// parented to the application so that it is deleted with it. State a dialog leaves in it is seen
// by later cases.
ISetSettings *wizardRecord()
{
    static ISetSettings *record = new ISetSettings(QCoreApplication::instance());
    return record;
}

const QVector<DialogCase> &dialogCases()
{
    // Built once, on the first call. The data function and the test both index it by position, and
    // being static const it keeps one order for both.
    static const QVector<DialogCase> cases{
        {"ChangeStartNumDlg", [] { return new ChangeStartNumDlg; }},
        {"CplxScrnRecvCardSet", [] { return new CplxScrnRecvCardSet; }},
        {"ChoRecCard", [] { return new ChoRecCard(QVector<ScreenCard>(2)); }},
        {"SenToRecCard", [] { return new SenToRecCard(QVector<ScreenCard>(2)); }},
        {"SaveLBInfor", [] { return new SaveLBInfor(BoardInfo{}); }},
        {"XSPPZDialog", [] {
             auto *d = new XSPPZDialog(wizardRecord());
             d->BrightnessUpdate(255, 255, 255, 255);
             return d;
         }},
        {"ISetWizard1", [] { return new ISetWizard1(wizardRecord()); }},
        {"ISetWizard2", [] { return new ISetWizard2(wizardRecord()); }},
        {"ISetWizard3", [] { return new ISetWizard3(wizardRecord()); }},
        {"ISetWizard4", [] { return new ISetWizard4(wizardRecord()); }},
        {"ISetWizard5", [] { return new ISetWizard5(wizardRecord()); }},
        {"ISetWizard9", [] { return new ISetWizard9(wizardRecord()); }},
        {"GrayCorrectionDialog", [] { return new GrayCorrectionDialog; }},
        {"LightDarkLineAdjustDialog", [] { return new LightDarkLineAdjustDialog; }},
        {"PosCalDialog", [] { return new PosCalDialog; }},
        {"TestImageWindow", [] { return new TestImageWindow; }},
        {"ModuleExchangeDialog", [] { return new ModuleExchangeDialog; }},
        {"TopologyMainDlg", [] { return new TopologyMainDlg; }},
        {"SerialPortMonitor", [] { return new SerialPortMonitor; }},
        {"SerialSetDialog", [] { return new SerialSetDialog; }},
        {"WaitDialog", [] { return new WaitDialog; }},
        {"FPGAUpgradeDlg", [] { return new FPGAUpgradeDlg; }},
        {"MBI5153ExtDialog", [] { return new MBI5153ExtDialog; }},
        {"MBI5252ExtDialog", [] { return new MBI5153ExtDialog(2, DriverIc::Mbi5252); }},
        {"MBI5353ExtDialog", [] { return new MBI5353ExtDialog; }},
        {"MBI5359ExtDialog", [] { return new MBI5359ExtDialog; }},
        {"ICND2065Dialog", [] { return new ICND2065Dialog; }},
        {"ICND2065AdvancedMode", [] { return new ICND2065AdvancedMode(DriverIcRegisters(DriverIc::Icnd2065)); }},
        {"MCUUpgradeDlg", [] { return new MCUUpgradeDlg; }},
    };
    return cases;
}

struct MenuEntry
{
    // Arguments as SlotClickedMenu takes them: sub -1 means the main entry itself, child 0 means
    // the sub entry itself, and child c+1 means its c-th child.
    int main, sub, child;
};

// Every menu entry but the language and exit ones (tested on their own), as the user clicks them.
QVector<MenuEntry> menuEntries(const MenuBar *bar)
{
    QVector<MenuEntry> out;
    for (int m = 0; m < bar->mainCount(); ++m) {
        // Main entry 5 is the language menu used by switchingLanguageTwiceRestoresThePageTexts,
        // and 7 is the developer-mode entry clicked on its own.
        if (m == 5 || m == 7)
            continue;
        const QStringList subs = bar->subTexts(m);
        // A main entry without sub entries is clicked as itself, with sub -1.
        if (subs.isEmpty())
            out.append({m, -1, 0});
        for (int s = 0; s < subs.size(); ++s) {
            out.append({m, s, 0});
            for (int c = 0; c < bar->childTexts(m, s).size(); ++c)
                out.append({m, s, c + 1});
        }
    }
    return out;
}

} // namespace

class tst_EnglishTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyPageAndMenuEntryIsEnglish_data();
    void everyPageAndMenuEntryIsEnglish();
    void everyDialogIsEnglish_data();
    void everyDialogIsEnglish();
    void switchingLanguageTwiceRestoresThePageTexts();
    void coreTextsAreEnglish_data();
    void coreTextsAreEnglish();
    void boardFileKeepsItsValuesAcrossLanguages();

private:
    std::unique_ptr<MainWindow> startWindow(QStringList *shown, const QString &password = QString());
    // Program directory given to AppPaths for the whole run, so settings files stay out of the
    // real one.
    QTemporaryDir m_programDir;
    // English catalogue, loaded once; install and remove switch it on and off for the whole
    // application.
    TranslatorSet m_english;
};

// The resources are initialised before m_english.load(); if the catalogue cannot be loaded, the
// whole test case fails here.
void tst_EnglishTexts::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Q_INIT_RESOURCE(krm_resources);
    Q_INIT_RESOURCE(krm_translations);
    qRegisterMetaType<PROD_TYPE>("PROD_TYPE");
    QVERIFY(m_programDir.isValid());
    AppPaths::setProgramDirOverride(m_programDir.path());
    QVERIFY(m_english.load());
}

// What the program's start does for one language run: catalogues as the setting says, then the window.
std::unique_ptr<MainWindow> tst_EnglishTexts::startWindow(QStringList *shown, const QString &password)
{
    // The language is read from settings on each call. A test changes language by writing the
    // setting or clicking the language menu, then starting a new window.
    const bool english = AppSettings::englishSelected();
    if (english)
        m_english.install();
    else
        m_english.remove();
    // Language is set to match the installed catalogue, so code that asks Language agrees with the
    // translations shown.
    Language::setEnglish(english);
    MainWindow::StartOptions options;
    options.startLinks = false;
    auto window = std::make_unique<MainWindow>(options);
    window->setDialogs(std::make_unique<RecordingDialogs>(shown, password));
    window->setLauncher(std::make_unique<NoPrograms>());
    // A fixed size gives every run the same layout.
    window->resize(1366, 768);
    window->show();
    return window;
}

void tst_EnglishTexts::everyPageAndMenuEntryIsEnglish_data()
{
    QTest::addColumn<int>("product");
    QTest::newRow("HDMI") << int(PROD_TYPE_HDMI);
    QTest::newRow("BNC") << int(PROD_TYPE_BNC);
}

// Every page, every tab of it and every menu entry, in the factory, debug and developer modes,
// and each message box and prompt they show on the way.
void tst_EnglishTexts::everyPageAndMenuEntryIsEnglish()
{
    QFETCH(int, product);
    // Settings start empty so nothing carries over from the other row; then product, English and a
    // known password are written.
    AppSettings::registry()->clear();
    AppSettings::setProductType(PROD_TYPE(product));
    AppSettings::setEnglishSelected(true);
    const QString password = QStringLiteral("english-run");
    PasswordSetting::set(password);
    QStringList shown;
    // The dialogs answer password prompts with the same password, so factory and debug mode open.
    auto window = startWindow(&shown, password);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->on_action_FactoryMode_triggered();
    window->on_action_DebugMode_triggered();
    // Main entry 7 with no sub entry toggles developer mode; the check below confirms that both
    // modes took effect.
    window->SlotClickedMenu(7); // developer mode
    QVERIFY(window->factoryMode() && window->developerMode());

    QStringList found;
    auto *stack = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidgetPages"));
    QVERIFY(stack);
    // Pages are listed through the Page meta-enum, so a new enumerator is covered without any
    // change here, and page() must return a widget for each.
    const QMetaEnum pages = QMetaEnum::fromType<MainWindow::Page>();
    for (int i = 0; i < pages.keyCount(); ++i) {
        QWidget *page = window->page(MainWindow::Page(pages.value(i)));
        QVERIFY2(page, pages.key(i));
        stack->setCurrentWidget(page);
        // Hidden widgets are read anyway. Making each tab current runs whatever showing that tab
        // sets off before the page is read.
        for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
            for (int t = 0; t < tabs->count(); ++t) {
                tabs->setCurrentIndex(t);
                layOut();
            }
        }
        layOut();
        // The whole window is read, not just the page, so menus and status bar are checked on
        // every page too.
        found << chineseTexts(window.get());
    }
    for (const MenuEntry &e : menuEntries(window->menuBar())) {
        window->SlotClickedMenu(e.main, e.sub, e.child);
        layOut();
        found << chineseTexts(window.get());
        // Visible top-level windows other than the main one, such as dialogs an entry opened, are
        // read after each click.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != window.get() && top->isVisible())
                found << chineseTexts(top);
        }
    }
    // The shortcut row under the menus.
    for (int entry = 0; entry <= 8; ++entry) {
        // One-argument SlotClickedMenu calls for entries 0 through 8, which are the shortcut row.
        window->SlotClickedMenu(entry);
        layOut();
        found << chineseTexts(window.get());
    }
    // Windows still open after the shortcut row are read once more.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window.get() && top->isVisible())
            found << chineseTexts(top);
    }
    // Everything recorded by message boxes and password prompts along the way is checked as well.
    for (const QString &s : qAsConst(shown)) {
        if (hasCjk(s))
            found << QStringLiteral("message box | ") + s;
    }
    // The same text turns up once per page and entry; duplicates are dropped so each is listed
    // once.
    found.removeDuplicates();
    for (const QString &f : qAsConst(found))
        qWarning().noquote() << f;
    QVERIFY2(found.isEmpty(), "Chinese texts in English (listed above)");
}

void tst_EnglishTexts::everyDialogIsEnglish_data()
{
    QTest::addColumn<int>("index");
    // One row per dialog case, named after it, with its position as the index.
    for (int i = 0; i < dialogCases().size(); ++i)
        QTest::newRow(dialogCases().at(i).name) << i;
}

void tst_EnglishTexts::everyDialogIsEnglish()
{
    QFETCH(int, index);
    // English is installed directly, without settings or a MainWindow.
    m_english.install();
    Language::setEnglish(true);
    std::unique_ptr<QWidget> dialog(dialogCases().at(index).make());
    dialog->show();
    layOut();
    const QStringList found = chineseTexts(dialog.get());
    for (const QString &f : found)
        qWarning().noquote() << f;
    QVERIFY2(found.isEmpty(), "Chinese texts in English (listed above)");
}

// Chinese, English through the language menu, Chinese again: every page reads as it did at first.
void tst_EnglishTexts::switchingLanguageTwiceRestoresThePageTexts()
{
    AppSettings::registry()->clear();
    AppSettings::setProductType(PROD_TYPE_HDMI);
    AppSettings::setEnglishSelected(false);
    QStringList shown;
    // A snapshot holds every text of every stacked page, each made current and laid out first. The
    // menus are outside the stack and are not included.
    auto snapshot = [](MainWindow *window) {
        QStringList texts;
        auto *stack = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidgetPages"));
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            layOut();
            texts << allTexts(stack->widget(i));
        }
        return texts;
    };

    auto window = startWindow(&shown);
    const QStringList chinese = snapshot(window.get());
    // Language menu, sub entry 1 chooses English and sub entry 0 Chinese. The click only writes
    // the setting; the window started next shows the language.
    window->SlotClickedMenu(5, 1, 0);
    QVERIFY(AppSettings::englishSelected());
    window.reset();
    window = startWindow(&shown);
    const QStringList english = snapshot(window.get());
    // Proves that English changed at least one text, so the final equality cannot hold trivially.
    QVERIFY(english != chinese);
    window->SlotClickedMenu(5, 0, 0);
    QVERIFY(!AppSettings::englishSelected());
    window.reset();
    window = startWindow(&shown);
    const QStringList again = snapshot(window.get());
    window.reset();
    // Prints the first differing pair to make a failure readable. value() gives an empty string
    // past the end of the shorter list.
    for (int i = 0; i < qMax(chinese.size(), again.size()); ++i) {
        if (chinese.value(i) != again.value(i)) {
            qWarning().noquote() << "first:" << chinese.value(i) << "\nagain:" << again.value(i);
            break;
        }
    }
    QCOMPARE(again.size(), chinese.size());
    QVERIFY(again == chinese);
}

void tst_EnglishTexts::coreTextsAreEnglish_data()
{
    using Kind = FactoryFileType::Kind;
    // Installed while the rows are built, because the labels are translated when these calls run,
    // not when the test reads them.
    m_english.install();
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("module chips") << ParamChoices::labels(ParamChoices::moduleChips2());
    QTest::newRow("OE polarities") << ParamChoices::labels(ParamChoices::oePolarities());
    QTest::newRow("decodings") << ParamChoices::labels(ParamChoices::decodings());
    QTest::newRow("scans") << ParamChoices::labels(ParamChoices::scans2());
    QTest::newRow("directions") << ParamChoices::labels(ParamChoices::directions());
    QTest::newRow("single parameters") << ParamChoices::labels(ParamChoices::parTypes());
    QTest::newRow("data types") << ParamChoices::labels(BoardInfo::dataTypes());
    QTest::newRow("board types") << ParamChoices::labels(BoardInfo::boardTypes());
    QTest::newRow("factory file types")
        << QStringList{FactoryFileType::displayName(Kind::BoardCard), FactoryFileType::displayName(Kind::CustomGamma),
                       FactoryFileType::displayName(Kind::PosCal), FactoryFileType::displayName(Kind::BasicPara),
                       FactoryFileType::displayName(Kind::ModulePara), FactoryFileType::displayName(Kind::DisplayAdjust),
                       FactoryFileType::displayName(Kind::AdjustSwitch), FactoryFileType::displayName(Kind::Package),
                       FactoryFileType::browseFilter(), FactoryFileType::typeErrorText(), FactoryFileType::noFileText()};
    QTest::newRow("configuration file messages")
        << QStringList{RcfgFile::fileFilter(), RcfgFile::fileErrorText(), RcfgFile::noRValueText(),
                       ProductList::missingText(), BasicBatch::refreshWarningText(), BasicBatch::grayWarningText(),
                       BasicBatch::divisionWarningText()};
    // A register value out of range is refused with a message naming the register.
    CardConfigModel model;
    // chipAmount 100000 and xnum -1 are the values to be refused; each message adds a title and a
    // text to the row.
    model.module.chipAmount = 100000;
    model.module.xnum = -1;
    QStringList refused;
    for (const CardMessage &m : TransferBatches::moduleBatch(model).messages)
        refused << m.title << m.text;
    QTest::newRow("registers out of range") << refused;
}

// What the core hands the pages to show, in English: the choice labels and the messages.
void tst_EnglishTexts::coreTextsAreEnglish()
{
    QFETCH(QStringList, texts);
    // An empty list would pass the loop below, so every row must hold at least one text.
    QVERIFY(!texts.isEmpty());
    QStringList chinese;
    for (const QString &t : qAsConst(texts)) {
        // An empty text is reported like a Chinese one.
        if (t.isEmpty() || hasCjk(t))
            chinese << t;
    }
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('|'))));
}

// A board file saved while the program ran in English holds the values a Chinese run writes and
// reads, so the file moves between the languages unchanged.
void tst_EnglishTexts::boardFileKeepsItsValuesAcrossLanguages()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CardConfigModel model;
    model.module.chip = 0;      // generic IC
    model.module.oePolarity = 1;
    model.module.decode = 2;
    model.module.scan = 7;      // 8 lines
    model.module.direction = 3;
    const QString chinesePath = dir.filePath(QStringLiteral("zh.module"));
    const QString englishPath = dir.filePath(QStringLiteral("en.module"));
    QString error;
    // The same model is saved once without and once with the catalogue. Equal bytes show that the
    // file stores untranslated values.
    m_english.remove();
    QVERIFY2(BoardInfoFile::save(BoardInfo::fromModel(model, QStringLiteral("A")), chinesePath, &error), qPrintable(error));
    m_english.install();
    QVERIFY2(BoardInfoFile::save(BoardInfo::fromModel(model, QStringLiteral("A")), englishPath, &error), qPrintable(error));
    QFile zh(chinesePath), en(englishPath);
    QVERIFY(zh.open(QIODevice::ReadOnly) && en.open(QIODevice::ReadOnly));
    QCOMPARE(en.readAll(), zh.readAll());

    BoardInfo loaded;
    QVERIFY2(BoardInfoFile::load(chinesePath, &loaded, &error), qPrintable(error));
    // The stored scan is the Chinese value, and ParamChoices::label translates it only for
    // display. With English it gives "1/8 scan"; with the catalogue removed the label is the
    // stored text itself.
    QCOMPARE(loaded.scan, QStringLiteral("8扫"));
    QCOMPARE(ParamChoices::label(loaded.scan), QStringLiteral("1/8 scan"));
    CardConfigModel back;
    // Loading maps the stored values back to the same indices the model started with.
    loaded.applyTo(&back);
    QCOMPARE(back.module.chip, model.module.chip);
    QCOMPARE(back.module.oePolarity, model.module.oePolarity);
    QCOMPARE(back.module.decode, model.module.decode);
    QCOMPARE(back.module.scan, model.module.scan);
    QCOMPARE(back.module.direction, model.module.direction);
    m_english.remove();
    QCOMPARE(ParamChoices::label(loaded.scan), QStringLiteral("8扫"));
}

QTEST_MAIN(tst_EnglishTexts)
#include "tst_EnglishTexts.moc"
