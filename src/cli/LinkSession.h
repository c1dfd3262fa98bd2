#pragma once

#include <QObject>
#include <QTextStream>
#include <functional>

#include "GlobalOptions.h"
#include "engine/CommandEngine.h"
#include "engine/Prompter.h"
#include "detect/SystemDetector.h"
#include "link/NetworkLink.h"
#include "link/SerialLink.h"

// Messages on stderr; questions answered by --yes (else No, the safe default).
class StderrPrompter : public Prompter
{
public:
    StderrPrompter(QTextStream &err, bool yes) : m_err(err), m_yes(yes) {}
    void warning(const QString &title, const QString &text) override { say(title, text); }
    void critical(const QString &title, const QString &text) override { say(title, text); }
    void information(const QString &title, const QString &text) override { say(title, text); }
    bool question(const QString &title, const QString &text) override
    {
        say(title, text + (m_yes ? QStringLiteral(" [--yes: Yes]") : QStringLiteral(" [No; --yes answers Yes]")));
        return m_yes;
    }

private:
    void say(const QString &title, const QString &text)
    {
        m_err << title << ": " << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed() << '\n';
        m_err.flush();
    }
    QTextStream &m_err;
    bool m_yes;
};

// The links, engine and detector of one krmctl run, set up from the global options the
// way the window sets them up from its status bar.
class LinkSession : public QObject
{
    Q_OBJECT
public:
    LinkSession(const GlobalOptions &options, QTextStream &err);

    CommandEngine &engine() { return m_engine; }
    SystemDetector &detector() { return m_detector; }
    SerialLink &serial() { return m_serial; }
    bool network() const { return m_options.listen; }

    // Serial: opens --port as given, or finds board 1 by scanning. Network: listens and
    // waits for the controller. done(ok, message).
    void connectController(std::function<void(bool, const QString &)> done);

    static constexpr int kDefaultWaitMs = 10000;

private:
    const GlobalOptions &m_options;
    StderrPrompter m_prompter;
    SerialLink m_serial;
    NetworkLink m_network;
    CommandEngine m_engine;
    SystemDetector m_detector;
};
