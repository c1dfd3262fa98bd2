#pragma once

#include <QString>

// Reply time and wait-dialog text per command code. The one place these times live;
// tests scale them through CommandEngine::setTimeScale, never by editing this table.
namespace ReplyTimeTable {

struct Entry
{
    int replyMs = 3000;
    // Untranslated; translated by waitText() only when the dialog shows it, since the
    // table is consulted for every frame. Null with keepText.
    const char *waitTextSource = nullptr;
    bool keepText = false;      // the dialog keeps its current text
    bool alwaysShown = true;    // false: only while a page transfers or measures

    QString waitText() const;
};

Entry lookup(const QString &code, bool isRead);

// Pause after a broadcast frame that gets no reply (product type 0).
int broadcastPauseMs(const QString &code, const QString &data, int boardCount, int upgradeMsPerBoard);

constexpr int kAssemblyMs = 3000;
constexpr int kListEndMs = 3000;
constexpr int kUnackTransferMs = 200;
constexpr int kFastSendMs = 10;
constexpr int kSolidifyMs = 1000;
constexpr int kMcuResetMs = 60000;
constexpr int kFpgaResetMs = 30000;
constexpr int kReconnectRetryMs = 1000;
constexpr int kReconnectAttempts = 5;
// Above this many frames the wait dialog is always shown.
constexpr int kLongListFrames = 1023;

} // namespace ReplyTimeTable
