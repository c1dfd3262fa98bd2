#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

// What one board reports in its version and cabinet record (code 0303).
struct BoardIdentity
{
    QByteArray fpgaVersion = QByteArray::fromHex("020100");
    QByteArray mcuVersion = QByteArray::fromHex("010300");
    // Cabinet entries; every value travels as text (EF, high byte, low byte per character).
    QString product = QStringLiteral("HDMI"); // type 0, so types 1..4 sit at their own positions
    QString cabinetType = QStringLiteral("P3.9");
    QString cabinetId = QStringLiteral("1");
    int pixelColumns = 128;
    int pixelRows = 128;
    QString description = QStringLiteral("krmsim");

    static constexpr int kRecordBytes = 296;
    static constexpr int kVersionBytes = 20;

    // The 296 data bytes of the 0303 answer. Call validate() first.
    QByteArray record() const;
    // Empty when the record fits; otherwise what is wrong, for the user.
    QString validate() const;

    // "2.1.0" or "2,1,0": up to 20 numbers 0..255. False with a message otherwise.
    static bool parseVersion(const QString &text, QByteArray *out, QString *error);
    // Reads the keys present in the current group of an INI file over this identity.
    bool readSettings(QSettings &ini, QString *error);
};
