#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// A brightness and chroma coefficient text file: one data block per line, each line a run of
// hexadecimal digit pairs (one pair a byte), sent unchanged in line order.
class CoefficientFile
{
    Q_DECLARE_TR_FUNCTIONS(CoefficientFile)
public:
    static constexpr int kMaxBlocks = 65534;     // the block count + 1 must fit four hex digits
    static constexpr int kMaxBlockBytes = 65535; // a frame's 16-bit length

    // The blocks as lowercase hex text. Refused, with the line number in the message: a line
    // that is not an even run of hex digits (blanks, odd length, other characters), an empty
    // line; refused as a whole: an empty file, too many lines. LF or CR LF; the line end after
    // the last line makes no block.
    static bool parse(const QByteArray &content, QStringList *blocks, QString *error);
    static bool load(const QString &path, QStringList *blocks, QString *error);
    // One block's bytes checked like a line (database blocks stored as hex text).
    static bool checkBlock(const QByteArray &hexText, int line, QString *block, QString *error);

    // The blocks, one a line ending in CR LF, added at the end of the file (created if missing).
    // Old and new lines are written together through QSaveFile: a failure leaves the file as it was.
    static bool append(const QString &path, const QStringList &blocks, QString *error);

    // Adds the blocks to the log of sent blocks. A trace grows with every upload, so it is only
    // ever appended to (earlier lines are never rewritten), not copied whole each time.
    static bool appendToSentLog(const QStringList &blocks, QString *error);

    static constexpr const char *kSentLogName = "sendAdjustDataFromFile.txt";
    // The log of sent blocks, in the trace folder.
    static QString sentLogPath();
};
