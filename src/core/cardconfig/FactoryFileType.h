#pragma once

#include <QCoreApplication>
#include <QString>

// The factory tab's file types, from the extension and, for ".ini", the key CfgType/CfgType.
class FactoryFileType
{
public:
    enum class Kind { Unknown, McuFirmware, FpgaFirmware, BoardCard, CustomGamma, PosCal, BasicPara, ModulePara,
                      DisplayAdjust, AdjustSwitch, Package };

    static QString browseFilter() { return QCoreApplication::translate("FactoryFileType", "配置文件(*.bin *.rbf *.ini *.rcfg *.gamdat)"); }
    static QString typeErrorText() { return QCoreApplication::translate("FactoryFileType", "配置文件类型错误！"); }
    static QString noFileText() { return QCoreApplication::translate("FactoryFileType", "请先选择参数配置文件！"); }

    static Kind detect(const QString &path);
    // The type name shown, or an empty text for Unknown.
    static QString displayName(Kind kind);
};
