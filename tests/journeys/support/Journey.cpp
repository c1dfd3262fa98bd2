/*
 * Runs a user journey end to end: start() makes temporary folders, copies the INI files beside the
 * program into a program-folder override, launches krmsim with a state file, and builds the window
 * with scripted dialogs and the simulator's port, then waits for detection to finish. Every frame
 * the engine sends is recorded by its code, and act() marks where the current action's traffic
 * begins. Widget helpers find exactly one widget by object name, refuse hidden or disabled ones,
 * and leave the reason in m_error through fail(). Wall reads parse state.json afresh each time,
 * and every wait polls a condition through QTest::qWaitFor.
 */
#include "Journey.h"

#include <QtTest>
#include <QtWidgets>

#include "common/KrmsimProcess.h"
#include "detect/HardwareInfoPage.h"
#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "maker/MenuBar.h"
#include "settings/AppPaths.h"
#include "settings/AppSettings.h"

Journey::Journey() = default;

Journey::~Journey()
{
    // Going through stop() keeps the teardown order: window first, then the simulator.
    stop();
}

bool Journey::fail(const QString &why)
{
    // Returns false so callers can write `return fail(...)` and keep the reason for errorString().
    m_error = why;
    return false;
}

QString Journey::path(const QString &name) const
{
    // Empty before start() and after stop(), when no folder exists.
    return m_dir ? m_dir->filePath(name) : QString();
}

QString Journey::writeFile(const QString &name, const QByteArray &content) const
{
    QFile f(path(name));
    // A short write counts as a failure, so a caller never gets a path to a truncated file.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return QString();
    return f.fileName();
}

bool Journey::chooseBoard(int board)
{
    auto *boards = find<QComboBox>(QStringLiteral("CmbDesAddr"));
    // findData matches the item data (the board number), not the position; a missing combo gives
    // -1 too.
    const int at = boards ? boards->findData(board) : -1;
    if (at < 0)
        return fail(QStringLiteral("board %1 is not offered in the status strip").arg(board));
    boards->setCurrentIndex(at);
    return true;
}

bool Journey::start()
{
    return start(Options());
}

bool Journey::start(const Options &options)
{
    if (!KrmsimProcess::programsKnown())
        return fail(QStringLiteral("KRMSIM or KRMCTL is not set (ctest sets them)"));
    // Test mode points QStandardPaths at test locations, so the settings a journey writes stay out
    // of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Pages put back what they last showed from the registry; a journey starts from the defaults.
    AppSettings::registry()->clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_programDir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid() || !m_programDir->isValid())
        return fail(QStringLiteral("no temporary folder"));
    // The files shipped beside the program, as an installed one has them (the build puts them
    // beside the tests).
    for (const char *name : {"ServerCfg.ini", "ProductCfg.ini"})
        QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name)),
                    QDir(m_programDir->path()).filePath(QLatin1String(name)));
    // From here the program folder resolves to the temporary copy; stop() clears the override
    // again.
    AppPaths::setProgramDirOverride(m_programDir->path());

    m_sim = std::make_unique<KrmsimProcess>(m_dir->path());
    // The state file lives in the journey folder, where wallState() reads it; extra simulator
    // arguments come after these.
    const QStringList args = QStringList{QStringLiteral("--boards"), QString::number(options.boards),
                                         QStringLiteral("--state-file"), path(QStringLiteral("state.json"))}
        + options.simArguments;
    if (!m_sim->start(args))
        return fail(QStringLiteral("krmsim: ") + m_sim->errorString());

    MainWindow::StartOptions start;
    start.serverPort = 0;
    // The window is pointed at the simulator's port, with no delay before it opens it.
    start.extraPorts = QStringList{m_sim->port()};
    start.autoOpenDelayMs = 0;
    m_window = std::make_unique<MainWindow>(start);
    auto dialogs = std::make_unique<JourneyDialogs>();
    // The window owns the dialogs; m_dialogs is a borrowed pointer, valid only until the window is
    // destroyed.
    m_dialogs = dialogs.get();
    m_window->setDialogs(std::move(dialogs));
    QObject::connect(m_window->engine(), &CommandEngine::frameSent, m_window.get(), [this](const QByteArray &frame) {
        // Byte 11 being zero marks a read; frames of 11 bytes or fewer are never marked. Bytes 3
        // and 4 form the code, e.g. 0x04 0x02 with byte 11 zero gives "0402r".
        const bool read = frame.size() > 11 && frame.at(11) == 0;
        m_written << QString::fromLatin1(frame.mid(3, 2).toHex()) + (read ? QStringLiteral("r") : QString());
    });
    m_window->show();

    // Ready when the boards are counted, their records shown, and nobody holds the link.
    auto *info = qobject_cast<HardwareInfoPage *>(m_window->page(MainWindow::Page::HardwareInfo));
    // The last board's record label, e.g. "板卡2," for two boards, proves every board's record
    // reached the page.
    const QString lastBoard = QStringLiteral("板卡%1,").arg(options.boards);
    const bool ready = waitUntil(
        [&] {
            // info is checked before use, since the cast yields null if the page is of another
            // type.
            return m_window->detector()->connectedBoardCount() == options.boards && info
                && info->contents().contains(lastBoard) && !m_window->detector()->isRunning()
                && !m_window->engine()->isBusy();
        },
        kStartTimeoutMs);
    // Messages are taken before clearing, on failure too, so startTexts() has them and dialogs()
    // starts empty either way.
    m_startTexts = m_dialogs->texts();
    m_dialogs->messages.clear();
    if (!ready)
        return fail(QStringLiteral("the window did not count %1 boards on %2 (counted %3; messages: %4)")
                        .arg(options.boards)
                        .arg(m_sim->port())
                        .arg(m_window->detector()->connectedBoardCount())
                        .arg(m_startTexts.join(QStringLiteral(" | "))));
    return true;
}

void Journey::stop()
{
    m_window.reset();
    // The dialogs went with the window, so the borrowed pointer is dropped with it.
    m_dialogs = nullptr;
    m_sim.reset();
    // Only a start that got as far as the folders set the override, so only then is it cleared.
    if (m_programDir)
        AppPaths::setProgramDirOverride(QString());
    m_programDir.reset();
    m_dir.reset();
}

CardFileChooser Journey::fileChooser() const
{
    // The lambdas hold the dialogs pointer, not the Journey, and read openFile and saveFile at
    // call time; a chooser must not outlive stop().
    JourneyDialogs *d = m_dialogs;
    CardFileChooser c;
    c.open = [d](QWidget *, const QString &, const QString &) { return d->openFile; };
    c.save = [d](QWidget *, const QString &, const QString &) { return d->saveFile; };
    return c;
}

QWidget *Journey::openPage(MainWindow::Page page)
{
    using P = MainWindow::Page;
    static const QMap<P, QString> kActions{
        {P::DisplayConfig, QStringLiteral("menuAction_1_1")}, {P::DisplayAdjust, QStringLiteral("menuAction_1_2")},
        {P::SeamAdjust, QStringLiteral("menuAction_1_3")},    {P::Calibration, QStringLiteral("menuAction_1_4")},
        {P::SmartSetting, QStringLiteral("menuAction_1_5")},  {P::StoredImage, QStringLiteral("menuAction_2_0")},
        {P::HardwareInfo, QStringLiteral("menuAction_2_1")},  {P::FpgaUpgrade, QStringLiteral("menuAction_2_2")},
        {P::McuUpgrade, QStringLiteral("menuAction_2_3")},    {P::CommandView, QStringLiteral("menuAction_6_1")}};
    QAction *action = m_window->menuBar()->findChild<QAction *>(kActions.value(page));
    if (!action) {
        fail(QStringLiteral("no menu entry opens page %1").arg(int(page)));
        return nullptr;
    }
    // The action is marked before the trigger, so frames sent while the page opens count as this
    // action's.
    act();
    action->trigger();
    // The page must be both current and shown; either alone counts as the menu not showing it.
    if (m_window->currentPage() != page || !m_window->page(page)->isVisible()) {
        fail(QStringLiteral("the menu entry %1 did not show page %2").arg(action->text()).arg(int(page)));
        return nullptr;
    }
    return m_window->page(page);
}

QWidget *Journey::findWidget(const QString &name, const QMetaObject *type) const
{
    // The window's own widgets and its windows (the gamma page, dialogs) are all its children;
    // top-level widgets made without a parent are looked at too.
    QList<QWidget *> all;
    const auto take = [&](QWidget *root) {
        // findChildren looks only below the root, so the root itself is compared separately.
        if (root->objectName() == name)
            all << root;
        all += root->findChildren<QWidget *>(name);
    };
    take(m_window.get());
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != m_window.get() && !m_window->isAncestorOf(top))
            take(top);
    QList<QWidget *> typed;
    for (QWidget *w : all)
        if (type->cast(w) && !typed.contains(w))
            typed << w;
    QList<QWidget *> shown;
    for (QWidget *w : typed)
        if (w->isVisible())
            shown << w;
    // Shown widgets win; only when none is shown are hidden ones considered. Two named matches
    // with one shown returns that one; two both hidden fails with "2 widgets named".
    const QList<QWidget *> &pick = shown.isEmpty() ? typed : shown;
    if (pick.size() == 1)
        return pick.first();
    // The const_cast lets this const lookup record its reason.
    const_cast<Journey *>(this)->fail(pick.isEmpty()
                                          ? QStringLiteral("no %1 named %2").arg(QLatin1String(type->className()), name)
                                          : QStringLiteral("%1 widgets named %2").arg(pick.size()).arg(name));
    return nullptr;
}

bool Journey::reachable(QWidget *w, const QString &name) const
{
    auto *self = const_cast<Journey *>(this);
    if (!w)
        return false; // findWidget said why
    if (!w->isVisible())
        return self->fail(QStringLiteral("%1 is not shown").arg(name));
    if (!w->isEnabled())
        return self->fail(QStringLiteral("%1 is disabled").arg(name));
    return true;
}

bool Journey::click(const QString &button)
{
    // Each action calls act() first, so trafficText() shows only what this action sent.
    act();
    auto *b = find<QAbstractButton>(button);
    if (!reachable(b, button))
        return false;
    b->click();
    return true;
}

bool Journey::check(const QString &button, bool on)
{
    act();
    auto *b = find<QAbstractButton>(button);
    if (!reachable(b, button))
        return false;
    if (!b->isCheckable())
        return fail(QStringLiteral("%1 cannot be checked").arg(button));
    // It clicks only when the state differs, then checks the state again, so a button that refuses
    // the toggle fails.
    if (b->isChecked() != on)
        b->click();
    return b->isChecked() == on || fail(QStringLiteral("%1 stayed %2").arg(button, on ? "off" : "on"));
}

bool Journey::type(const QString &name, const QString &text)
{
    act();
    QWidget *w = findWidget(name);
    if (!reachable(w, name))
        return false;
    if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QAbstractSpinBox *>(w))
        return fail(QStringLiteral("%1 takes no text").arg(name));
    // Ctrl+A selects the old text so the typed keys replace it; Return commits the edit.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
    QTest::keyClick(w, Qt::Key_Return);
    return true;
}

bool Journey::setValue(const QString &name, int value)
{
    act();
    QWidget *w = findWidget(name);
    if (!reachable(w, name))
        return false;
    // QAbstractSlider covers QSlider; spin boxes must be integer QSpinBox, other spin boxes fail.
    if (auto *slider = qobject_cast<QAbstractSlider *>(w))
        slider->setValue(value);
    else if (auto *spin = qobject_cast<QSpinBox *>(w))
        spin->setValue(value);
    else
        return fail(QStringLiteral("%1 takes no value").arg(name));
    return true;
}

bool Journey::pressKeys(const QString &name, Qt::Key key, int times)
{
    act();
    QWidget *w = findWidget(name);
    if (!reachable(w, name))
        return false;
    // A count of zero or less presses nothing and still succeeds.
    for (int i = 0; i < times; ++i)
        QTest::keyClick(w, key);
    return true;
}

bool Journey::choose(const QString &combo, int index)
{
    act();
    auto *c = find<QComboBox>(combo);
    if (!reachable(c, combo))
        return false;
    // An out-of-range index fails before the combo changes.
    if (index < 0 || index >= c->count())
        return fail(QStringLiteral("%1 has no entry %2").arg(combo).arg(index));
    c->setCurrentIndex(index);
    // A user's pick emits activated; setting the index alone does not.
    QMetaObject::invokeMethod(c, "activated", Qt::DirectConnection, Q_ARG(int, index));
    return true;
}

bool Journey::chooseTab(const QString &page)
{
    act();
    QWidget *p = findWidget(page);
    if (!p)
        return false;
    QTabWidget *tabs = nullptr;
    // The nearest QTabWidget among the page's ancestors is taken, since the page may sit inside
    // the tab widget's own containers.
    for (QWidget *w = p->parentWidget(); w && !tabs; w = w->parentWidget())
        tabs = qobject_cast<QTabWidget *>(w);
    if (!reachable(tabs, page + QStringLiteral("'s tabs")))
        return false;
    const int index = tabs->indexOf(p);
    // indexOf finds only a page that is itself a tab; a disabled tab fails as a user could not
    // click it.
    if (index < 0 || !tabs->isTabEnabled(index))
        return fail(QStringLiteral("no enabled tab shows %1").arg(page));
    tabs->setCurrentIndex(index);
    return true;
}

QJsonObject Journey::wallState(int board) const
{
    QFile f(path(QStringLiteral("state.json")));
    // A missing or unreadable file gives an empty object; unparsable JSON also yields no boards
    // and so an empty object.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray boards = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("boards")).toArray();
    // The first entry whose "board" equals the number wins.
    for (const QJsonValue &b : boards)
        if (b.toObject().value(QStringLiteral("board")).toInt() == board)
            return b.toObject();
    return {};
}

QJsonValue Journey::at(const QJsonObject &object, const QString &path)
{
    QJsonValue v = object;
    // A non-object step becomes an empty object, so any missing key yields undefined; "a/b" on
    // {"a":1} gives undefined.
    for (const QString &key : path.split(QLatin1Char('/')))
        v = v.toObject().value(key);
    return v;
}

QString Journey::wallText(int board, const QStringList &paths) const
{
    const QJsonObject state = wallState(board);
    QStringList parts;
    for (const QString &p : paths) {
        const QJsonValue v = at(state, p);
        // Wrapping in an array lets scalars serialize too; the brackets are stripped, so 120
        // becomes "[120]" then "120".
        QString text = QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
        text = text.mid(1, text.size() - 2);
        // Texts over 80 characters are cut to 77 plus "...", 80 in all.
        if (text.size() > 80)
            text = text.left(77) + QStringLiteral("...");
        // An undefined value would serialize like null, so it is shown as "(none)" instead.
        parts << p + QLatin1Char('=') + (v.isUndefined() ? QStringLiteral("(none)") : text);
    }
    return QStringLiteral("board %1: %2; written since the last action: %3")
        .arg(board)
        .arg(parts.join(QStringLiteral(", ")), trafficText());
}

QString Journey::trafficText() const
{
    QStringList out;
    int repeats = 0;
    // Equal consecutive codes collapse into one entry: "0402", "0402", "0102" gives "0402 x2,
    // 0102".
    for (int i = m_actionStart; i < m_written.size(); ++i) {
        ++repeats;
        if (i + 1 < m_written.size() && m_written.at(i + 1) == m_written.at(i))
            continue;
        out << (repeats > 1 ? QStringLiteral("%1 x%2").arg(m_written.at(i)).arg(repeats) : m_written.at(i));
        repeats = 0;
    }
    return out.isEmpty() ? QStringLiteral("nothing") : out.join(QStringLiteral(", "));
}

bool Journey::waitForWall(int board, const std::function<bool(const QJsonObject &)> &holds, int timeoutMs)
{
    // The state file is read again on every poll.
    return waitUntil([&] { return holds(wallState(board)); }, timeoutMs);
}

bool Journey::waitForWallValues(int board, const WallValues &values, int timeoutMs)
{
    return waitForWall(
        board,
        [&values](const QJsonObject &state) {
            for (const auto &v : values)
                if (at(state, v.first) != v.second)
                    return false;
            return true;
        },
        timeoutMs);
}

bool Journey::settle(int board, const WallValues &values, int timeoutMs)
{
    // Each wait gets the full timeout, so settle() can take up to twice timeoutMs.
    return waitForWallValues(board, values, timeoutMs) && waitIdle(timeoutMs);
}

QStringList Journey::paths(const WallValues &values)
{
    QStringList out;
    for (const auto &v : values)
        out << v.first;
    return out;
}

bool Journey::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // qWaitFor runs the event loop between checks and returns false once the timeout passes.
    return QTest::qWaitFor(condition, timeoutMs);
}

bool Journey::waitIdle(int timeoutMs)
{
    // Dereferences the window, so it works only between start() and stop().
    return waitUntil([this] { return !m_window->engine()->isBusy() && !m_window->detector()->isRunning(); }, timeoutMs);
}
