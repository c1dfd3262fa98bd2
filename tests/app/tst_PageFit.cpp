#include <QtTest>
#include <QtWidgets>

#include "MainWindow.h"
#include "common/Dialogs.h"
#include "cardconfig/XSPPZForm.h"
#include "settings/AppPaths.h"
#include "settings/AppSettings.h"
#include "settings/TranslatorSet.h"

namespace {

// Boxes a page shows on its first showing (a missing product list) are not what this checks.
class QuietDialogs : public Dialogs
{
public:
    void warning(QWidget *, const QString &, const QString &) override {}
    void critical(QWidget *, const QString &, const QString &) override {}
    void information(QWidget *, const QString &, const QString &) override {}
    bool question(QWidget *, const QString &, const QString &) override { return false; }
};

// The buttons of the shown page that the user cannot see without scrolling, as
// "page/tab: button (its rectangle in the viewport)".
QStringList hiddenButtons(QWidget *page, QWidget *viewport, const QString &where)
{
    QStringList out;
    const auto buttons = page->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b))
            continue;
        if (!b->isVisibleTo(viewport) || b->size().isEmpty())
            continue;
        const QRect r(b->mapTo(viewport, QPoint(0, 0)), b->size());
        if (!viewport->rect().contains(r))
            out << QStringLiteral("%1: %2 \"%3\" at %4,%5 %6x%7 in %8x%9")
                       .arg(where, b->objectName(), b->text())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(viewport->width())
                       .arg(viewport->height());
    }
    return out;
}

// Lets the layouts place a page just shown (they work from posted layout requests).
void layOut()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

} // namespace

class tst_PageFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyButtonOfEveryPageIsInView_data();
    void everyButtonOfEveryPageIsInView();

private:
    QTemporaryDir m_programDir;
};

void tst_PageFit::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Q_INIT_RESOURCE(krm_resources);
    Q_INIT_RESOURCE(krm_translations);
    qRegisterMetaType<PROD_TYPE>("PROD_TYPE");
    QVERIFY(m_programDir.isValid());
    AppPaths::setProgramDirOverride(m_programDir.path());
}

void tst_PageFit::everyButtonOfEveryPageIsInView_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("product");
    QTest::newRow("Chinese, HDMI") << false << int(PROD_TYPE_HDMI);
    QTest::newRow("Chinese, BNC") << false << int(PROD_TYPE_BNC);
    QTest::newRow("English, HDMI") << true << int(PROD_TYPE_HDMI);
    QTest::newRow("English, BNC") << true << int(PROD_TYPE_BNC);
}

// A laptop's 1366x768: every button of every page (every tab of it) is on screen without
// scrolling, and a page that fits shows no scroll bar.
void tst_PageFit::everyButtonOfEveryPageIsInView()
{
    QFETCH(bool, english);
    QFETCH(int, product);
    AppSettings::registry()->clear();
    AppSettings::setProductType(PROD_TYPE(product));
    TranslatorSet translators;
    if (english) {
        QVERIFY(translators.load());
        translators.install();
    }
    MainWindow::StartOptions options;
    options.startLinks = false;
    MainWindow window(options);
    window.setDialogs(std::make_unique<QuietDialogs>());
    window.resize(1366, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The factory tab too, as after the factory password.
    qobject_cast<XSPPZForm *>(window.page(MainWindow::Page::DisplayConfig))->SetFactoryMode();

    auto *scroll = window.findChild<QScrollArea *>(QStringLiteral("scrollAreaPages"));
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidgetPages"));
    QVERIFY(scroll && stack);
    QWidget *viewport = scroll->viewport();
    QStringList hidden;
    // The stack's own list, so a page added later is checked without touching this test.
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *page = stack->widget(i);
        stack->setCurrentWidget(page);
        // Each tab of a tabbed page is a page to the user.
        QList<QPair<QTabWidget *, int>> views{{nullptr, -1}};
        for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
            for (int t = 0; t < tabs->count(); ++t)
                views.append({tabs, t});
        }
        for (const auto &view : views) {
            QString where = page->objectName();
            if (view.first) {
                view.first->setCurrentIndex(view.second);
                where += QLatin1Char('/') + view.first->tabText(view.second);
            }
            layOut();
            hidden << hiddenButtons(page, viewport, where);
        }
        // No scroll bar onto empty space on a page that fits.
        if (page->minimumSizeHint().height() <= viewport->height() && scroll->verticalScrollBar()->isVisible())
            hidden << page->objectName() + QStringLiteral(": a scroll bar onto empty space");
    }
    for (const QString &h : qAsConst(hidden))
        qWarning().noquote() << h;
    QVERIFY2(hidden.isEmpty(), "buttons out of view (listed above)");
    if (english)
        translators.remove();
}

QTEST_MAIN(tst_PageFit)
#include "tst_PageFit.moc"
