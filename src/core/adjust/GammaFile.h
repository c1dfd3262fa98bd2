#pragma once

#include <QCoreApplication>

#include "CustomGammaParams.h"
#include "GammaTable.h"
#include "HdrCurves.h"

// The gamma table file (".gamdat"): INI, "UTF-8". CfgType/CfgType is "CustomGamma"; the
// custom parameters and the table in group Gamma, the HDR settings in group Config, and the
// separate red, green, blue tables when there are some.
class GammaFile
{
    Q_DECLARE_TR_FUNCTIONS(GammaFile)
public:
    struct Content
    {
        QString productName;
        CustomGammaParams params;
        GammaTable table;                  // Gamma/GlobalGammaList
        bool hasColours = false;           // Gamma/RedGammaList, GreenGammaList, BlueGammaList
        GammaTable red, green, blue;
        HdrCurves::Standard hdrStandard = HdrCurves::Standard::Hlg; // Config/Mode: 0 HLG, 1 PQ
        double peak = 1000.0;              // Config/Ypeak, cd/m2
        double surround = 5.0;             // Config/Ysurround, cd/m2

        bool operator==(const Content &o) const;
        bool operator!=(const Content &o) const { return !(*this == o); }
    };

    static QString fileFilter() { return tr("Gamma表配置文件(*.gamdat)"); }

    // Written whole or not at all: on failure an earlier file stays as it was.
    static bool save(const Content &content, const QString &path, QString *error);
    // Refuses the whole file with a message naming the key and value at fault; `content` is
    // only written on success.
    static bool load(const QString &path, Content *content, QString *error);

    static QString notNumberText(const QString &key, const QString &value);
    static QString notTextText(const QString &key, const QString &value);
    static QString missingText(const QString &key);
    static QString wrongTypeText(const QString &value);
    static QString lengthText(const QString &key, int count);
    static QString entryText(const QString &key, int index, const QString &value);
    static QString coloursText();
    static QString unwritableText(const QString &path);
};
