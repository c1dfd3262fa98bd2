#pragma once

#include <QString>

// Where the engine and detection put the system's messages. The window answers with
// message boxes, krmctl with stderr and its command-line answers, tests with a script.
// The engine calls these only in a consistent state and re-checks its state afterwards,
// so an implementation may run a modal loop.
class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual void warning(const QString &title, const QString &text) = 0;
    virtual void critical(const QString &title, const QString &text) = 0;
    virtual void information(const QString &title, const QString &text) = 0;
    // Yes/No, default No. True means Yes.
    virtual bool question(const QString &title, const QString &text) = 0;
};

// Says nothing and answers No; used until a front end sets its own.
class SilentPrompter : public Prompter
{
public:
    void warning(const QString &, const QString &) override {}
    void critical(const QString &, const QString &) override {}
    void information(const QString &, const QString &) override {}
    bool question(const QString &, const QString &) override { return false; }
};
