#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The 296 data bytes of a code "0303" answer: FPGA and MCU versions, then the cabinet
// information as type-length-value entries whose texts are EF-encoded characters.
struct VersionRecord
{
    enum Type { Kind = 1, CabinetId = 2, PixelColumns = 3, PixelRows = 4, Description = 5 };

    QList<int> fpgaVersion;  // 20 byte values, as received
    QList<int> mcuVersion;   // 20 byte values, as received
    QMap<int, QString> cabinet;  // decoded texts by type
    QString error;           // "Unicode编码错误" when a text would not decode

    bool hasCabinetInfo() const;
    // A version as shown: its fields joined by dots, without the trailing zero fields the
    // firmware pads with (the first two are always kept: "2.1", "3.0").
    static QString versionText(const QList<int> &values);
    // The per-board lines shown after detection.
    QString displayText(int board) const;

    // dataText: the reply's data as lowercase hex text.
    static VersionRecord parse(const QString &dataText);
    // The read request for one board, checksum included.
    static QString requestFrame(int board);
};
