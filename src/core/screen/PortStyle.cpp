/*
 * Gives the text colour and cell label texts for an output, so the connection table and the wall
 * picture draw each card the same way; the labels are translatable templates filled with the
 * card's values.
 */
#include "PortStyle.h"

QString PortStyle::textColour(int output)
{
    switch (output) {
    case 2:
        return QStringLiteral("#8A2BE2");
    case 3:
        return QStringLiteral("#000000");
    case 4:
        return QStringLiteral("#006400");
    // Any output other than 2, 3 or 4 lands here, so HDMI (0), port 1 and out-of-range values
    // share one colour.
    default: // HDMI and port 1
        return QStringLiteral("#0000FF");
    }
}

QString PortStyle::hdmiLabel(int number, qint64 width, qint64 height)
{
    return tr("板卡：%1\n宽度：%2\n高度：%3").arg(number).arg(width).arg(height);
}

QString PortStyle::bncLabel(int sendingCard, int port, int number, qint64 width, qint64 height)
{
    return tr("发送卡：%1\nBNC口：%2\n接收卡：%3\n宽度：%4\n高度：%5")
        .arg(sendingCard)
        .arg(port)
        .arg(number)
        .arg(width)
        .arg(height);
}

QString PortStyle::unassignedLabel(bool hdmi)
{
    // The same texts with nothing filled in, so a translation keeps both forms alike.
    if (hdmi)
        return tr("板卡：%1\n宽度：%2\n高度：%3").arg(QString()).arg(0).arg(0);
    // The first arg call fills the sending card, port and card placeholders with empty text; the
    // next two set width and height to 0.
    return tr("发送卡：%1\nBNC口：%2\n接收卡：%3\n宽度：%4\n高度：%5")
        .arg(QString(), QString(), QString())
        .arg(0)
        .arg(0);
}
