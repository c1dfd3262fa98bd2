/*
 * Test fixture for one calibration page. It builds the page wired to recording message boxes and
 * to a file chooser that returns scripted paths. It also records every list the page sends through
 * its Send signal, so a test can check those lists and then answer them one by one through
 * listEnded. Files the tests need are written into a temporary folder that is deleted with the
 * rig. The members are declared so that the folder, dialogs and chooser exist before the page and
 * are destroyed after it, and the signal spy is built only once the page exists.
 */
#pragma once

#include <QtTest>
#include <QtWidgets>

#include "calibration/ScreenCalibration.h"
#include "cardconfig/CardFileChooser.h"
#include "common/Dialogs.h"

// Message boxes that record title and text; every question is answered with `answer`.
class TitledDialogs : public Dialogs
{
public:
    // One shown message, kept so a test can check the title as well as the text.
    struct Message
    {
        QString title;
        QString text;
    };
    QList<Message> messages;
    bool answer = false;
    // The message texts alone, in the order they were shown, for comparing whole sequences at
    // once.
    QStringList texts() const
    {
        QStringList out;
        for (const Message &m : messages)
            out << m.text;
        return out;
    }
    void warning(QWidget *, const QString &title, const QString &text) override { messages.append({title, text}); }
    void critical(QWidget *, const QString &title, const QString &text) override { messages.append({title, text}); }
    void information(QWidget *, const QString &title, const QString &text) override { messages.append({title, text}); }
    // Records the question like any other message, then returns the scripted answer; answer
    // defaults to false, so unset questions are declined.
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        messages.append({title, text});
        return answer;
    }
};

// The calibration page with scripted message boxes and file dialogs, its files in a
// temporary folder.
struct CalibrationPageRig
{
    static constexpr const char *kProduct = "P3.9\xc3\xa9";

    // The page's remembered values, so each test starts from the defaults.
    static void clearSettings()
    {
        // Uses the same scope and names the upload test reads back, so clearing here wipes what
        // the page stored in earlier tests.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tarvo"), QStringLiteral("ScreenCalibration"))
            .clear();
    }

    CalibrationPageRig()
    {
        page.setDialogs(&dialogs);
        page.setFileChooser(chooser);
        // Shortens the page's timers so timeouts fire within a test; the calibration-state reply
        // timer then has a 30 ms interval.
        page.setTimeScale(0.01);
        page.setProductName(QString::fromUtf8(kProduct));
    }

    template <typename T> T *child(const char *name) const
    {
        // A missing widget aborts the run with its name, rather than returning null for the test
        // to dereference.
        T *w = page.findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    void click(const char *button) const { child<QAbstractButton>(button)->click(); }

    QString write(const QString &name, const QByteArray &content) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // An open failure or a short write aborts, so no test runs against a file it did not fully
        // write.
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QByteArray read(const QString &path) const
    {
        QFile f(path);
        // An unreadable file reads as a marker text, so a comparison with empty expected content
        // still fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Browse to a file as the user would.
    void choose(const QString &path)
    {
        // An empty path stands for a cancelled dialog, because the chooser returns openPath as it
        // stands.
        openPath = path;
        click("Btn_Browse");
    }
    void fillCabinet(const QString &type, const QString &description, int columns, int rows) const
    {
        child<QLineEdit>("lineEdit_BoxType")->setText(type);
        child<QLineEdit>("lineEdit_BoxDescription")->setText(description);
        child<QSpinBox>("spinBox_PixelColumnAmount")->setValue(columns);
        child<QSpinBox>("spinBox_PixelRowAmount")->setValue(rows);
    }
    QString product() const { return QString::fromUtf8(kProduct); }
    // The window's word on every list handed out since the last answer: how it ended.
    void answer(ListOutcome::End end = ListOutcome::End::Done, const QString &reason = QString())
    {
        // Answers every list in order with the same end. answered is raised before listEnded, so a
        // list the page sends from inside listEnded is counted by the spy at once and is answered
        // by the same loop.
        while (answered < sent.count()) {
            ListOutcome outcome;
            outcome.end = end;
            outcome.reason = reason;
            outcome.origin = &page;
            ++answered;
            page.listEnded(outcome);
        }
    }
    // The lists sent so far, in order.
    QList<QStringList> lists() const
    {
        QList<QStringList> out;
        // The first argument of each recorded Send is the list of frames.
        for (const QList<QVariant> &args : sent)
            out << args.at(0).toStringList();
        return out;
    }

    // Declared first so it outlives every file the page may still hold.
    QTemporaryDir dir;
    TitledDialogs dialogs;
    QString openPath;
    QString savePath;
    QStringList chooserTitles;
    QStringList chooserFilters;
    // The first function serves open dialogs and the second save dialogs; both log title and
    // filter, so one log shows the order of all dialogs asked for.
    CardFileChooser chooser{[this](QWidget *, const QString &title, const QString &filter) {
                                chooserTitles << title;
                                chooserFilters << filter;
                                return openPath;
                            },
                            [this](QWidget *, const QString &title, const QString &filter) {
                                chooserTitles << title;
                                chooserFilters << filter;
                                return savePath;
                            }};
    // Built after dialogs and chooser, so the pointers the constructor hands it are valid, and
    // destroyed before them.
    ScreenCalibration page;
    // Must follow page, since the spy connects to the page when it is built.
    QSignalSpy sent{&page, &ScreenCalibration::Send};
    int answered = 0;
};
