/*
 * Formats one gray measurement in two ways: a compact CSV-like line for the record file and a
 * labelled line for the work log. It also appends records to a file in the trace folder. It maps
 * each colour to a gray frame code and to a name, both ways. The colour is written as its enum
 * number, so White appears as 3.
 */
#include "GrayRecord.h"

#include <QDir>

#include "settings/AppPaths.h"
#include "settings/WholeFileAppend.h"

namespace {
QString fixed4(double v)
{
    return QString::number(v, 'f', 4);
}
} // namespace

QString GrayRecord::recordLine() const
{
    // For example, White at level 128 reading 1.5, 0.25 and 0.125 gives
    // "3,128,1.5000,0.2500,0.1250" after the time and a space.
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char(' ') + QString::number(colour)
        + QLatin1Char(',') + QString::number(level) + QLatin1Char(',') + fixed4(reading.first) + QLatin1Char(',')
        + fixed4(reading.second) + QLatin1Char(',') + fixed4(reading.third) + QStringLiteral("\r\n");
}

QString GrayRecord::logLine() const
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + tr(" 灰度类型:") + QString::number(colour)
        + tr("  灰度值:") + QString::number(level) + tr("  测试结果：") + fixed4(reading.first) + QLatin1Char(',')
        + fixed4(reading.second) + QLatin1Char(',') + fixed4(reading.third);
}

QString GrayRecord::defaultPath()
{
    return QDir(AppPaths::traceDir()).filePath(QLatin1String(kFileName));
}

bool GrayRecord::append(const QString &path, const QString &line, QString *error)
{
    // Lines end in CR LF on every platform, as the records always have.
    return WholeFileAppend::append(path, line.toUtf8(), error);
}

// This is the inverse of `codeOfColour`. An unknown code gives -1 here, and an unknown colour
// gives an empty string there.
int GrayRecord::colourOfCode(const QString &code)
{
    if (code == QLatin1String("1103"))
        return White;
    if (code == QLatin1String("0e03"))
        return Red;
    if (code == QLatin1String("0f03"))
        return Green;
    if (code == QLatin1String("1003"))
        return Blue;
    return -1;
}

QString GrayRecord::codeOfColour(int colour)
{
    switch (colour) {
    case White: return QStringLiteral("1103");
    case Red: return QStringLiteral("0e03");
    case Green: return QStringLiteral("0f03");
    case Blue: return QStringLiteral("1003");
    }
    return QString();
}

int GrayRecord::colourOfName(const QString &name)
{
    // Matching ignores case and surrounding blanks, so " Red " gives Red.
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("white"))
        return White;
    if (n == QLatin1String("red"))
        return Red;
    if (n == QLatin1String("green"))
        return Green;
    if (n == QLatin1String("blue"))
        return Blue;
    return -1;
}

QString GrayRecord::nameOfColour(int colour)
{
    switch (colour) {
    case White: return QStringLiteral("white");
    case Red: return QStringLiteral("red");
    case Green: return QStringLiteral("green");
    case Blue: return QStringLiteral("blue");
    }
    return QString();
}
