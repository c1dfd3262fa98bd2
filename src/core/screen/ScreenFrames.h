#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QVector>

#include "ScreenLayout.h"

// Cutting-table frames of the screen connection, as texts without checksum (the engine adds
// it). 16-bit values travel little endian ("8007" is 1920), one-byte values as two digits.
// Every builder checks the limits first and returns no frame at all on refusal.
class ScreenFrames
{
    Q_DECLARE_TR_FUNCTIONS(ScreenFrames)
public:
    static constexpr int kBncRecordSize = 7;  // sending card, port, number, x, y, width, height
    static constexpr int kHdmiRecordSize = 5; // number, x, y, width, height

    // BNC cutting tables: per port 1..4 that has cards, X, Y, width and height tables.
    static QStringList bnc(const ScreenLayout &layout, QString *error);
    // The same from the four record vectors the page's signal carries (7 values per card);
    // the vector's place gives the port.
    static QStringList bnc(const QVector<int> &port1, const QVector<int> &port2, const QVector<int> &port3,
                           const QVector<int> &port4, QString *error);

    // HDMI: seven screen-wide frames, then four per card addressed to its number.
    static QStringList hdmi(const ScreenLayout &layout, QString *error);
    // The same from the values the page's signal carries (5 values per card).
    static QStringList hdmi(int coordX, int coordY, int width, int height, int columns, int rows, int hideLine,
                            const QVector<int> &records, QString *error);

    // Read requests for the HDMI layout of cards 1..count.
    static QStringList readList(int count, QString *error);

    static QVector<int> bncRecords(const QVector<ScreenCard> &cards);
    static QVector<int> hdmiRecords(const QVector<ScreenCard> &cards);

    static QString writeFrame(const QString &code, int destination, int output, const QString &data);
    static QString readFrame(const QString &code, int destination, int length);
    static QString le16(qint64 value); // the value must be in 0..65535

    static QString noHdmiRecordText() { return tr("屏体连接配置数据有误！"); }
    static QString noCardCountText() { return tr("请先重新连接系统获取板卡数量再进行程序升级!"); }
    static QString recordLengthText(int length, int recordSize);

    static constexpr int kAllCards = 0xFF;
};
