#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Request frames as the engine writes them, built from text through the real codec.
namespace SimTestFrames {

struct FrameSpec
{
    QString code;
    int board = 1;
    bool write = true;
    QString receiver = QStringLiteral("ffffff");
    QString address = QStringLiteral("00000000"); // text as it travels
    QByteArray data;                              // write data
    int readLength = 0;                           // read: bytes asked for
    int cardSelector = 0;                         // reserved byte 7
};

QString text(const FrameSpec &frame);                   // without checksum
QByteArray bytes(const FrameSpec &frame);               // with checksum
QByteArray detection(int board);
// Upgrade frames by the address convention "<section count><index>".
QList<QByteArray> upgradeFrames(const QString &startCode, int card, const QByteArray &image, int sectionSize,
                                const QString &endCode = QStringLiteral("2002"));

} // namespace SimTestFrames
