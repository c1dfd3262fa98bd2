#pragma once

#include <array>

#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "CardConfigModel.h"

// What the receiving-card record keeps beside the configuration model: the smart setting's
// answers and tables, the cabinet and a few values the page shows but does not send.
struct ReceiveCardExtras
{
    QString name;
    int dataType = 0;          // BoardInfo::dataTypes() position
    int boardType = 0;         // BoardInfo::boardTypes() position
    int afterGlow = 0;         // afterglow control signal polarity, ParamChoices::oePolarities()
    QString rgbChannel = QStringLiteral("RGB");
    int channelNum = 1;
    int xSizeExt = 0;
    int ySizeExt = 0;
    int virtualScan = 0;
    int virtualChannel = 0;
    int virDataGroupWidth = 0;
    int rotateEn = 0;
    QString strAdjustRow;
    QString strAdjustColumn;
    QString strAdjustIC;
    QString strOriAddress;
    QStringList listItemPos;
    QStringList listItemText;
    QStringList listScanItemPos;
    QStringList listScanItemText;
    QString dclkPhaseAll = QStringLiteral("0");
    int boxWidth = 0;
    int boxHeight = 0;
    int boxDirection = 0;
    std::array<int, 3> busy{{0, 0, 0}};
    // ChkOpenGCLKDouble as the record holds it (0 or 1): a mirror of the model's flag, not
    // compared.
    int gclkDouble = 0;

    bool operator==(const ReceiveCardExtras &o) const;
    bool operator!=(const ReceiveCardExtras &o) const { return !(*this == o); }
};

// The receiving-card record of the display configuration page, kept in the settings group
// "receiveCard" so the page opens with what was last sent or loaded. Module choices are kept
// as list positions: the record is the page's own state, not a file to exchange.
class ReceiveCardStore
{
public:
    using Entry = QPair<QString, QVariant>;

    static QString group() { return QStringLiteral("receiveCard"); }

    // Every key (without the group) in the order written; the driver registers of every chip
    // sit in sub-groups named as in the configuration file ("MBI5153/RedReg1", ...).
    static QList<Entry> entries(const CardConfigModel &model, const ReceiveCardExtras &extras);

    // Replaces the whole group: no key of an earlier record survives.
    static bool save(QSettings &settings, const CardConfigModel &model, const ReceiveCardExtras &extras);

    struct LoadResult
    {
        bool found = false;    // false: no record, nothing touched
        QStringList problems;  // one line per key that was missing or unreadable
    };
    // Key by key: a missing or bad value leaves its field as it was and is named in problems
    // (and in the log).
    static LoadResult load(QSettings &settings, CardConfigModel *model, ReceiveCardExtras *extras);
};
