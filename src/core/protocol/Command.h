/*
 * Declares Command, a QObject holding thirteen hex-text fields with plain getters and setters.
 * Each field starts with a default value, and frameText joins them in the member order below.
 */
#pragma once

#include <QObject>
#include <QString>

// One request header plus data, field by field, as the pages assemble it.
// Every member must already hold its full field width in frame byte order;
// frameText() concatenates without padding or checking.
class Command : public QObject
{
    Q_OBJECT
public:
    explicit Command(QObject *parent = nullptr);

    QString getHead() const { return head; }
    QString getStatus() const { return status; }
    QString getCode() const { return code; }
    QString getSource() const { return source; }
    QString getBoard() const { return board; }
    QString getReserved1() const { return reserved1; }
    QString getDestAddr1() const { return destAddr1; }
    QString getDestAddr2() const { return destAddr2; }
    QString getDirection() const { return direction; }
    QString getReserved2() const { return reserved2; }
    QString getAddress() const { return address; }
    QString getLength() const { return length; }
    QString getData() const { return data; }

    void setHead(const QString &v) { head = v; }
    void setStatus(const QString &v) { status = v; }
    void setCode(const QString &v) { code = v; }
    void setSource(const QString &v) { source = v; }
    void setBoard(const QString &v) { board = v; }
    void setReserved1(const QString &v) { reserved1 = v; }
    void setDestAddr1(const QString &v) { destAddr1 = v; }
    void setDestAddr2(const QString &v) { destAddr2 = v; }
    void setDirection(const QString &v) { direction = v; }
    void setReserved2(const QString &v) { reserved2 = v; }
    void setAddress(const QString &v) { address = v; }
    void setLength(const QString &v) { length = v; }
    void setData(const QString &v) { data = v; }

    QString frameText() const;

private:
    // Four characters. FrameCodec::requestSum starts summing after the first four characters of a
    // frame text, so this field never enters the sum.
    QString head = QStringLiteral("55aa");
    QString status = QStringLiteral("00");
    QString code = QStringLiteral("0000");
    QString source = QStringLiteral("fe");
    QString board = QStringLiteral("01");
    QString reserved1 = QStringLiteral("00");
    QString destAddr1 = QStringLiteral("ff");
    QString destAddr2 = QStringLiteral("ffff");
    QString direction = QStringLiteral("01");
    QString reserved2 = QStringLiteral("00");
    QString address = QStringLiteral("00000000");
    // FrameCodec::lengthField reads this field with its byte pairs swapped, so 0100 means a length
    // of 1, matching the one byte of the default data.
    QString length = QStringLiteral("0100");
    // With all defaults, frameText is 40 characters: 38 of header and 2 of data.
    QString data = QStringLiteral("00");
};
