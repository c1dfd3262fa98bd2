#pragma once

#include <QCoreApplication>
#include <QString>

// The correction switch file: INI, "UTF-8", CfgType/CfgType "AdjustSwitch", and the two
// switches of the screen calibration page as "true" or "false":
//   AdjustSwitch/BrightAdjust   brightness correction on
//   AdjustSwitch/ColorAdjust    chroma correction on
class AdjustSwitchFile
{
    Q_DECLARE_TR_FUNCTIONS(AdjustSwitchFile)
public:
    struct Content
    {
        bool brightness = false;
        bool chroma = false;
        bool operator==(const Content &o) const { return brightness == o.brightness && chroma == o.chroma; }
    };

    // Refuses the whole file with a message naming the key at fault; `out` only written on success.
    static bool load(const QString &path, Content *out, QString *error);
    // Written whole or not at all.
    static bool save(const Content &content, const QString &path, QString *error);
};
