#pragma once

#include <QStringList>

#include "CardMessage.h"

// Append-only record of every basic batch built, one frame per line, in the trace folder.
class BasicTrace
{
public:
    static QString fileName() { return QStringLiteral("MBI5353.txt"); }
    // The file in AppPaths::traceDir().
    static QString defaultPath();
    // False with the notice "不能打开" when the file cannot be opened; the batch is sent anyway.
    static bool append(const QStringList &frames, const QString &path, CardMessage *message);
};
