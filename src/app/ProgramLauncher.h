#pragma once

#include <QObject>
#include <QString>

// Starts the plug-in programs by plain name (looked up by the system) without waiting for them.
class ProgramLauncher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(const QString &program);
    // The executable a name or path stands for (a name is looked up on the PATH); empty
    // when there is none.
    virtual QString locate(const QString &program) const;
    // Opens a document with the desktop's default handler.
    virtual bool open(const QString &path);

signals:
    void failedToStart(QString program, QString reason);
};
