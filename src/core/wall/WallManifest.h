#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The manifest of a wall backup folder ("manifest.json"): what was read, from where, and the
// SHA-256 of every file, so a restore can tell a folder that changed since. Versioned by
// "format"; a reader refuses a format it does not know rather than guess.
struct WallManifest
{
    Q_DECLARE_TR_FUNCTIONS(WallManifest)

public:
    static constexpr int kFormat = 1;

    struct File
    {
        QString path;        // relative to the folder, '/' separated
        QString part;        // WallParts name
        int board = 0;       // 1..254; 0 for a part of the whole wall (the screen connection)
        QString sha256;      // lower-case hex
        QStringList frames;  // the read requests that produced it, without board byte and checksum
    };
    struct Failure
    {
        QString part;
        int board = 0;
        QString reason;
    };

    int format = kFormat;
    QDateTime date;
    QString programVersion;
    QString link;            // "serial:<port>" or "network:<port>"
    int boardCount = 0;
    // The product type the wall had: "hdmi" or "bnc" ("product" absent: "hdmi", as backups
    // were before BNC walls could be backed up).
    QString product = productName(0);
    QList<File> files;
    QList<Failure> failed;

    QByteArray toJson() const;
    // Refuses the whole text with a message naming what is wrong; `out` only written on success.
    static bool parse(const QByteArray &json, WallManifest *out, QString *error);
    static bool load(const QString &folder, WallManifest *out, QString *error);
    bool save(const QString &folder, QString *error) const;

    // Each file of the manifest against the folder: one line per missing or changed file.
    QStringList verify(const QString &folder) const;
    const File *find(const QString &part, int board) const;

    // "hdmi" for product type 0, "bnc" for 1.
    static QString productName(int productType) { return productType == 1 ? QStringLiteral("bnc") : QStringLiteral("hdmi"); }
    int productType() const { return product == productName(1) ? 1 : 0; }
    // Empty when the backup was taken on the product type given; otherwise why it does not fit,
    // naming both.
    QString productClash(int productType) const;

    // This program's version, as a new manifest records it.
    static QString currentProgramVersion();
    static QString fileName() { return QStringLiteral("manifest.json"); }
    static QString sha256Of(const QByteArray &bytes);
    // Reads the file and hashes it; empty when it cannot be read.
    static QString sha256OfFile(const QString &path);
    // The folder-relative paths a manifest may name: no absolute path, no "..", no backslash.
    static bool safePath(const QString &path);
};
