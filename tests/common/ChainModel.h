#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// A tiny controller chain for tests: answers the connection test of boards 1..boards,
// acknowledges writes and answers reads with zero data, unless a test's hook decides.
struct ChainModel
{
    int boards = 1;
    bool silent = false;
    // Returns the reply text (without checksum is fine: reply() adds it) or a null string
    // to fall back to the default answer; an empty non-null string means no answer.
    std::function<QString(const QString &request)> hook;

    QString answer(const QString &request) const;

    // A well-formed reply with its checksum.
    static QString reply(const QString &code, const QString &board, const QString &direction,
                         const QString &data, const QString &status = QStringLiteral("00"));
    // Splits a stream of request texts into whole requests (head 55aa, length field).
    static QStringList takeRequests(QString &buffer);
};
