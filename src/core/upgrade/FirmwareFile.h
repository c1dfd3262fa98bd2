#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>

// A program file chosen for an upgrade: its details for the dialog, and the checked read
// that every front end goes through before a frame is built.
class FirmwareFile
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareFile)
public:
    struct Info
    {
        QString path;
        bool exists = false;
        qint64 size = 0;
        QDateTime created;   // invalid where the file system keeps no birth time
        QDateTime modified;
        QDateTime lastRead;
    };

    // The start frame announces the size in 32 bits.
    static constexpr qint64 kMaxSize = 0xFFFFFFFFLL;
    // Every byte becomes two hex characters of a QString (four bytes of memory); beyond this
    // the frame list would not fit in one Qt 5 container.
    static constexpr qint64 kMaxBuildable = 256LL * 1024 * 1024;

    static Info inspect(const QString &path);

    // Reads the whole file. False, with the message to show, when it cannot be opened,
    // is empty, or is too large; *bytes is left empty then.
    static bool read(const QString &path, QByteArray *bytes, QString *error);

    static QString openFailedText();
    static QString emptyText();
    static QString tooLargeText();
};
