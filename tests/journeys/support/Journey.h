#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "MainWindow.h"
#include "cardconfig/CardFileChooser.h"
#include "JourneyDialogs.h"

class KrmsimProcess;
class QTemporaryDir;

// A user's action through the real window and engine to krmsim in a process of its own: the
// simulator on a pty with a state file, the window offscreen against it, detection done. Pages
// are opened through the menu and driven through their widgets by object name; what the wall
// holds is read from the simulator's state dump. Waits are on conditions, never fixed sleeps.
//
//     Journey j;
//     QVERIFY2(j.start(), qPrintable(j.errorString()));
//     QVERIFY2(j.openPage(MainWindow::Page::DisplayAdjust), qPrintable(j.errorString()));
//     QVERIFY2(j.setValue("Slider_Brightness", 120), qPrintable(j.errorString()));
//     QVERIFY2(j.waitForWallValues(1, {{"brightness", 120}}), qPrintable(j.wallText(1, {"brightness"})));
class Journey
{
public:
    // How long a wall value may take to arrive: the lists of a user action go out frame by frame
    // with the engine's real answer windows and pauses, on a machine that may be busy.
    static constexpr int kWallTimeoutMs = 15000;
    static constexpr int kStartTimeoutMs = 60000;

    struct Options
    {
        int boards = 2;
        QStringList simArguments; // besides --pty, --boards and --state-file
    };

    Journey();
    ~Journey();
    Journey(const Journey &) = delete;
    Journey &operator=(const Journey &) = delete;

    // Starts krmsim and the window and waits until the boards are counted, their records read,
    // and the link idle; false with errorString() otherwise. Messages shown meanwhile are kept
    // in startTexts(), and dialogs() starts empty.
    bool start(const Options &options);
    bool start();
    QString errorString() const { return m_error; }
    QStringList startTexts() const { return m_startTexts; }
    // Window first, then the simulator; also done by the destructor.
    void stop();

    MainWindow *window() const { return m_window.get(); }
    KrmsimProcess &sim() const { return *m_sim; }
    // The window's message boxes; only while it runs.
    JourneyDialogs &dialogs() const { return *m_dialogs; }
    // A file chooser answering with dialogs().openFile and saveFile, for pages that take one.
    CardFileChooser fileChooser() const;
    QString path(const QString &name) const;
    // Writes a file into the journey's folder and returns its path; empty when it cannot.
    QString writeFile(const QString &name, const QByteArray &content) const;
    // The board the status strip addresses frames to, picked as a user would.
    bool chooseBoard(int board);

    // The page as the menu opens it; null (with a warning) when the menu did not show it.
    QWidget *openPage(MainWindow::Page page);
    // The one widget of that object name and type in the window or any of its windows that the
    // user sees (a shown one wins over hidden ones); null, with a warning, when there is none or
    // more than one.
    template <typename T> T *find(const QString &name) const { return qobject_cast<T *>(findWidget(name, &T::staticMetaObject)); }
    QWidget *findWidget(const QString &name, const QMetaObject *type = &QWidget::staticMetaObject) const;

    // What a user does. Each fails (false, with a warning naming the widget) on a widget that is
    // missing, hidden or disabled, as a user could not reach it either.
    bool click(const QString &button);
    bool check(const QString &button, bool on = true);
    // Replaces the text of a line edit or spin box key by key, then presses Enter.
    bool type(const QString &name, const QString &text);
    // A slider or spin box set to the value, as a click on its track or arrows would.
    bool setValue(const QString &name, int value);
    // Key presses on a widget in one burst, as key repeat delivers them to a window that is busy
    // sending: every press after the first comes while the lists of the earlier ones go out.
    bool pressKeys(const QString &name, Qt::Key key, int times);
    // An entry picked from a combo box (its activated signal, as a user's choice emits it).
    bool choose(const QString &combo, int index);
    // The tab that shows the page of that object name, as a click on it would.
    bool chooseTab(const QString &page);

    // The board's object of the state file as it is now; empty when there is none.
    QJsonObject wallState(int board) const;
    // "a/b/c" inside an object; undefined where a key is missing.
    static QJsonValue at(const QJsonObject &object, const QString &path);
    // The values at those paths of the board's state and the frames written since the user's
    // last action, for failure messages: a list that never went out shows apart from one the
    // wall took wrongly.
    QString wallText(int board, const QStringList &paths) const;
    // The codes of the frames the engine wrote since the last action, in order, repeats
    // counted ("0c02, 0102, 0402 x2"; reads marked "r").
    QString trafficText() const;
    // Until the board's state satisfies `holds`, running the event loop meanwhile.
    bool waitForWall(int board, const std::function<bool(const QJsonObject &)> &holds, int timeoutMs = kWallTimeoutMs);
    // Until every path of the board's state holds its value.
    using WallValues = QList<QPair<QString, QJsonValue>>;
    bool waitForWallValues(int board, const WallValues &values, int timeoutMs = kWallTimeoutMs);
    // The values arrived and nothing is sent any more: where the user's next action starts.
    bool settle(int board, const WallValues &values, int timeoutMs = kWallTimeoutMs);
    static QStringList paths(const WallValues &values);
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs);
    // Until no list is sent or waiting and detection does not hold the link.
    bool waitIdle(int timeoutMs = kWallTimeoutMs);

private:
    bool reachable(QWidget *w, const QString &name) const;
    bool fail(const QString &why);
    // A user action starts: the traffic shown from here on is its own.
    void act() { m_actionStart = m_written.size(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<KrmsimProcess> m_sim;
    std::unique_ptr<MainWindow> m_window;
    JourneyDialogs *m_dialogs = nullptr; // owned by the window, gone with it
    QStringList m_startTexts;
    QString m_error;
    QStringList m_written; // code of every frame the engine wrote
    int m_actionStart = 0;
};
