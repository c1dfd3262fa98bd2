#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "CardConfigModel.h"

// A board (light box) worked out by the smart setting or configured by hand, kept as a
// ".module" file in the cabinet library: INI, "UTF-8", group "Information". Choices are
// written as the texts the lists show, not their positions, so a file stays readable and
// keeps its meaning if a list grows.
struct BoardInfo
{
    Q_DECLARE_TR_FUNCTIONS(BoardInfo)
public:
    QString name;
    QString dataType = QStringLiteral("并行驱动");
    QString moduleChip = QStringLiteral("通用IC");
    QString oePolarity = QStringLiteral("低有效");
    QString boardType = QStringLiteral("常规灯板");
    int width = 64;             // Boardwidth_Xnum, pixels
    int height = 32;            // Boardheight_Ynum
    int dataGroups = 2;         // BoardDataGroupNum
    QString decode = QStringLiteral("74HC138译码");
    QString scan = QStringLiteral("16扫");
    int rows = 1;               // Onload_RowNum: modules per receiving card
    int columns = 1;            // Onload_ColumnNum
    QString direction = QStringLiteral("从左到右");
    int hub = 0;                // hub mode number of the receiving card's work mode
    QString afterGlow = QStringLiteral("低有效");
    QString rgbChannel = QStringLiteral("RGB"); // the colour on each of the board's channels, in order
    QVector<int> positions;     // the point-walking position list
    QString strAdjustIC;        // the IC position table as hex text
    int channelNum = 1;
    int dataGroupHeight = 16;
    int dataGroupWidth = 64;

    static QStringList dataTypes();
    static QStringList boardTypes();
    // The wizard's row decodings, in its own order.
    static QStringList decodings();

    // The board's module layout into the configuration (chip, OE polarity, size, data groups,
    // decoding, scan, modules per card, direction); the rest of the model is kept.
    void applyTo(CardConfigModel *model) const;
    // A board file from what the configuration page holds, under a name the user gives.
    static BoardInfo fromModel(const CardConfigModel &model, const QString &name);

    bool operator==(const BoardInfo &o) const;
    bool operator!=(const BoardInfo &o) const { return !(*this == o); }
};

class BoardInfoFile
{
    Q_DECLARE_TR_FUNCTIONS(BoardInfoFile)
public:
    using Entry = QPair<QString, QVariant>;
    static QString fileFilter() { return tr("系统文件(*.module)"); }
    static QString suffix() { return QStringLiteral("module"); }

    // Every key in the order written.
    static QList<Entry> entries(const BoardInfo &info);
    static bool save(const BoardInfo &info, const QString &path, QString *error);
    // All or nothing: a missing key, a wrong type or a value out of range is refused with a
    // message naming the key, and `info` is left as it was.
    static bool load(const QString &path, BoardInfo *info, QString *error);

    // The library: every ".module" file of a folder, by file name; files that do not load are
    // listed with their reason so the user sees why a board is missing.
    struct Listed
    {
        QString path;
        BoardInfo info;
        QString error; // empty when the file loaded
    };
    static QList<Listed> list(const QString &folder);
};
