#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include "MeterProtocol.h"

// One gray measurement as the record file and the work log show it.
class GrayRecord
{
    Q_DECLARE_TR_FUNCTIONS(GrayRecord)
public:
    // Gray colour types.
    enum Colour { Red = 0, Blue = 1, Green = 2, White = 3 };

    QDateTime time;
    int colour = Red;
    int level = 0; // the gray level the wall showed
    MeterProtocol::Reading reading;

    // "yyyy-MM-dd hh:mm:ss C,L,a,b,c\r\n", values with four decimals.
    QString recordLine() const;
    // "yyyy-MM-dd hh:mm:ss 灰度类型:C  灰度值:L  测试结果：a,b,c"
    QString logLine() const;

    static constexpr const char *kFileName = "GrayCal.txt";
    // The record file in the trace folder.
    static QString defaultPath();
    // Adds `line` at the end of the file at `path` (created if missing). The earlier records
    // and the new line are written together through QSaveFile, so a failed write never leaves
    // a torn line or a shortened file. False with the reason otherwise.
    static bool append(const QString &path, const QString &line, QString *error);

    // The colour shown by a gray frame code ("1103" white, "0e03" red, "0f03" green,
    // "1003" blue); -1 for any other code.
    static int colourOfCode(const QString &code);
    static QString codeOfColour(int colour);
    // "white", "red", "green", "blue" (krmctl's names); -1 for an unknown name.
    static int colourOfName(const QString &name);
    static QString nameOfColour(int colour);
};

Q_DECLARE_METATYPE(GrayRecord)
