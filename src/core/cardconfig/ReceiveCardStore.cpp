/*
 * Maps the configuration model and the extras to the keys of one settings group through four
 * tables. Each table entry pairs a key with an accessor that returns a reference into the model or
 * the extras. entries walks the tables in order (text, integer, list, then register groups) to
 * build the key-value pairs that save writes after clearing the group. load walks the same tables
 * in the same order, checks each stored value against its entry's range or test, and assigns only
 * what passes. The gclkDouble mirror in the extras carries the model's flag through the integer
 * table in both directions.
 */
#include "ReceiveCardStore.h"

#include <functional>

#include <QLoggingCategory>

#include "BoardInfo.h"
#include "ParamChoices.h"
#include "RcfgReader.h"

Q_LOGGING_CATEGORY(lcReceiveCard, "krm.receivecard", QtWarningMsg)

bool ReceiveCardExtras::operator==(const ReceiveCardExtras &o) const
{
    // Compares field by field, with busy compared as a whole array; gclkDouble is left out, so two
    // extras that differ only in that mirror compare equal.
    return name == o.name && dataType == o.dataType && boardType == o.boardType && afterGlow == o.afterGlow
           && rgbChannel == o.rgbChannel && channelNum == o.channelNum && xSizeExt == o.xSizeExt
           && ySizeExt == o.ySizeExt && virtualScan == o.virtualScan && virtualChannel == o.virtualChannel
           && virDataGroupWidth == o.virDataGroupWidth && rotateEn == o.rotateEn && strAdjustRow == o.strAdjustRow
           && strAdjustColumn == o.strAdjustColumn && strAdjustIC == o.strAdjustIC && strOriAddress == o.strOriAddress
           && listItemPos == o.listItemPos && listItemText == o.listItemText && listScanItemPos == o.listScanItemPos
           && listScanItemText == o.listScanItemText && dclkPhaseAll == o.dclkPhaseAll && boxWidth == o.boxWidth
           && boxHeight == o.boxHeight && boxDirection == o.boxDirection && busy == o.busy;
}

namespace {

// Upper bound for integer keys that have no choice list to bound them; stored values above it are
// reported as problems on load.
constexpr int kAny = 65535;

// One integer key: where it lives and the range it must be in.
struct IntField
{
    const char *key;
    // Read through when saving and assigned through when loading; it takes both the model and the
    // extras so one signature fits keys stored in either.
    std::function<int &(CardConfigModel &, ReceiveCardExtras &)> ref;
    // Inclusive bounds, checked only by load; entries writes whatever the field holds.
    int min;
    int max;
};

// One text key: where it lives and the check it must pass.
struct TextField
{
    const char *key;
    std::function<QString &(CardConfigModel &, ReceiveCardExtras &)> ref;
    // Load assigns the stored text only when this returns true.
    std::function<bool(const QString &)> valid;
};

struct ListField
{
    const char *key;
    std::function<QStringList &(CardConfigModel &, ReceiveCardExtras &)> ref;
    // Fewest entries load accepts, 0 for the free lists.
    int minSize;
    bool registers; // every entry must be a register text
};

// Highest position of a choice list, used as an integer bound; an empty list gives -1, so the
// range 0..-1 rejects every stored value.
int last(const QStringList &list)
{
    return list.size() - 1;
}

bool anyText(const QString &)
{
    return true;
}

// Whole numbers only: toInt rejects "12.5" and empty text, so such values leave the field
// unchanged on load.
bool isNumber(const QString &t)
{
    bool ok = false;
    t.toInt(&ok);
    return ok;
}

// The lambda keeps its own copy of the choices as they are when the table is first built; a stored
// text must match one entry exactly, case included.
std::function<bool(const QString &)> oneOf(const QStringList &choices)
{
    return [choices](const QString &t) { return choices.contains(t); };
}

// Accepts a percentage with or without the trailing sign, from 0 to 100 inclusive: "96.45%" passes
// as 96.45, while "100.5%" and "abc" fail.
bool isBrightness(const QString &t)
{
    QString s = t;
    if (s.endsWith(QLatin1Char('%')))
        s.chop(1);
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && v >= 0 && v <= 100;
}

// Built once on first use, so the list-based bounds come from the choice lists as they are at that
// moment; the table order is also the order in which keys are written.
const QList<IntField> &intFields()
{
    static const QList<IntField> fields = {
        {"DataType", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.dataType; }, 0, last(BoardInfo::dataTypes())},
        {"ModuleChip", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.chip; }, 0, last(ParamChoices::moduleChips())},
        {"OEPolarity", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.oePolarity; }, 0, last(ParamChoices::oePolarities())},
        {"DrvChipAmount", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.chipAmount; }, 0, kAny},
        {"ChannelNum", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.channelNum; }, 0, kAny},
        {"BoardType", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.boardType; }, 0, last(BoardInfo::boardTypes())},
        {"Boardwidth_Xnum", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.xnum; }, 0, kAny},
        {"Boardheight_Ynum", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.ynum; }, 0, kAny},
        {"DecodeType", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.decode; }, 0, last(ParamChoices::decodings())},
        {"ScanType", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.scan; }, 0, last(ParamChoices::scans())},
        {"Onload_RowNum", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.rowNum; }, 0, kAny},
        {"Onload_ColumnNum", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.columnNum; }, 0, kAny},
        {"ModuleDirection", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.direction; }, 0, last(ParamChoices::directions())},
        {"AfterGlow", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.afterGlow; }, 0, last(ParamChoices::oePolarities())},
        {"XSizeExt", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.xSizeExt; }, 0, kAny},
        {"YSizeExt", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.ySizeExt; }, 0, kAny},
        {"VirtualScan", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.virtualScan; }, 0, kAny},
        {"VirtualChannel", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.virtualChannel; }, 0, kAny},
        {"DataGroupWidth", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.dataGroupWidth; }, 0, kAny},
        {"VirDataGroupWidth", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.virDataGroupWidth; }, 0, kAny},
        {"DataGroupHeight", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.dataGroupHeight; }, 0, kAny},
        {"BoardDataGroupNum", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.module.dataGroupNum; }, 0, kAny},
        {"RotateEn", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.rotateEn; }, 0, 1},
        {"spinBoxTDead", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.basic.tDead; }, 0, 255},
        {"spinBoxNewLine", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.basic.newLine; }, 0, 255},
        {"spinBoxAfterGlow", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.basic.afterGlow; }, 0, 255},
        {"boxWidth", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.boxWidth; }, 0, kAny},
        {"boxHeight", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.boxHeight; }, 0, kAny},
        {"boxDirection", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.boxDirection; }, 0, kAny},
        {"ConnectICAmount", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.basic.connectIcAmount; }, 0, kAny},
        // The refresh and brightness figures are recomputed from these when the page starts.
        {"comboBox_moduleChip_2", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.basic.moduleChip2; }, 0, last(ParamChoices::moduleChips2())},
        {"comboBox_scan_2", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.basic.scan2; }, 0, last(ParamChoices::scans2())},
        {"ChkOpenGCLKDouble", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.gclkDouble; }, 0, 1},
        {"busy_val0", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.busy[0]; }, 0, kAny},
        {"busy_val1", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.busy[1]; }, 0, kAny},
        {"busy_val2", [](CardConfigModel &, ReceiveCardExtras &e) -> int & { return e.busy[2]; }, 0, kAny},
        {"LowGrayComp/LowGrayComp1", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.registers.lowGrayCompA; }, 0, kAny},
        {"LowGrayComp/LowGrayComp2", [](CardConfigModel &m, ReceiveCardExtras &) -> int & { return m.registers.lowGrayCompB; }, 0, kAny},
    };
    return fields;
}

// The free texts accept anything; the refresh, clock and gray texts must parse as whole numbers or
// match one of the offered choices.
const QList<TextField> &textFields()
{
    static const QList<TextField> fields = {
        {"Name", [](CardConfigModel &, ReceiveCardExtras &e) -> QString & { return e.name; }, anyText},
        {"RgbChannel", [](CardConfigModel &, ReceiveCardExtras &e) -> QString & { return e.rgbChannel; }, anyText},
        {"StrAdjustRow", [](CardConfigModel &, ReceiveCardExtras &e) -> QString & { return e.strAdjustRow; }, anyText},
        {"StrAdjustColumn", [](CardConfigModel &, ReceiveCardExtras &e) -> QString & { return e.strAdjustColumn; }, anyText},
        {"StrAdjustIC", [](CardConfigModel &, ReceiveCardExtras &e) -> QString & { return e.strAdjustIC; }, anyText},
        {"StrOriAddress", [](CardConfigModel &, ReceiveCardExtras &e) -> QString & { return e.strOriAddress; }, anyText},
        {"comboBoxRefreshFreq", [](CardConfigModel &m, ReceiveCardExtras &) -> QString & { return m.basic.refreshFreq; }, isNumber},
        {"comboBoxRefreshRate", [](CardConfigModel &m, ReceiveCardExtras &) -> QString & { return m.basic.refreshRate; }, oneOf(ParamChoices::refreshRates())},
        {"comboBoxDCLKFreq", [](CardConfigModel &m, ReceiveCardExtras &) -> QString & { return m.basic.dclkFreq; }, oneOf(ParamChoices::dclkFreqs())},
        {"comboBoxDCLKPhaseAll", [](CardConfigModel &, ReceiveCardExtras &e) -> QString & { return e.dclkPhaseAll; }, isNumber},
        {"comboBoxDCLKPhase", [](CardConfigModel &m, ReceiveCardExtras &) -> QString & { return m.basic.dclkPhase; }, isNumber},
        {"comboBoxGCLKFreq", [](CardConfigModel &m, ReceiveCardExtras &) -> QString & { return m.basic.gclkFreq; }, oneOf(ParamChoices::gclkFreqs())},
        {"comboBoxDCLKDutyRation", [](CardConfigModel &m, ReceiveCardExtras &) -> QString & { return m.basic.dutyRatio; }, oneOf(ParamChoices::dutyRatios())},
        {"labelBrightness", [](CardConfigModel &m, ReceiveCardExtras &) -> QString & { return m.basic.brightness; }, isBrightness},
        {"comboBoxSingleLineGCLKCnt", [](CardConfigModel &m, ReceiveCardExtras &) -> QString & { return m.basic.singleLineGclkCnt; }, oneOf(ParamChoices::singleLineGclkCnts())},
        {"comboBoxGrayLevels", [](CardConfigModel &m, ReceiveCardExtras &) -> QString & { return m.basic.grayLevels; }, oneOf(ParamChoices::grayLevels())},
    };
    return fields;
}

// The three ICND2065 colour lists must hold at least kIcnd2065Groups entries, each a register
// text, before load takes them; the four item lists accept any size.
QList<ListField> listFields()
{
    QList<ListField> fields = {
        {"listItemPos", [](CardConfigModel &, ReceiveCardExtras &e) -> QStringList & { return e.listItemPos; }, 0, false},
        {"listItemText", [](CardConfigModel &, ReceiveCardExtras &e) -> QStringList & { return e.listItemText; }, 0, false},
        {"listScanItemPos", [](CardConfigModel &, ReceiveCardExtras &e) -> QStringList & { return e.listScanItemPos; }, 0, false},
        {"listScanItemText", [](CardConfigModel &, ReceiveCardExtras &e) -> QStringList & { return e.listScanItemText; }, 0, false},
        {"ICND2065/RedRegGroupList", [](CardConfigModel &m, ReceiveCardExtras &) -> QStringList & { return m.registers.icndRed; }, DriverRegisters::kIcnd2065Groups, true},
        {"ICND2065/GreenRegGroupList", [](CardConfigModel &m, ReceiveCardExtras &) -> QStringList & { return m.registers.icndGreen; }, DriverRegisters::kIcnd2065Groups, true},
        {"ICND2065/BlueRegGroupList", [](CardConfigModel &m, ReceiveCardExtras &) -> QStringList & { return m.registers.icndBlue; }, DriverRegisters::kIcnd2065Groups, true},
    };
    return fields;
}

// The fixed-size register groups: each key holds one register of its list.
struct RegisterGroup
{
    // Settings sub-group. Two rows share "MBI5353": one for the universal registers and one for
    // the colour registers, each with its own keys.
    QString group;
    QStringList keys;
    // The DriverRegisters member that the keys map onto by position: key i holds element i.
    QStringList DriverRegisters::*list;
};

QList<RegisterGroup> registerGroups()
{
    return {
        {QStringLiteral("MBI5153"), RcfgReader::rgbKeys(), &DriverRegisters::mbi5153},
        {QStringLiteral("MBI5252"), RcfgReader::rgbKeys(), &DriverRegisters::mbi5252},
        {QStringLiteral("MBI5353"),
         {QStringLiteral("UniversalReg1"), QStringLiteral("UniversalReg2"), QStringLiteral("UniversalReg3")},
         &DriverRegisters::mbi5353Universal},
        {QStringLiteral("MBI5353"), RcfgReader::rgbKeys(), &DriverRegisters::mbi5353},
        {QStringLiteral("MBI5359"), RcfgReader::mbi5359Keys(), &DriverRegisters::mbi5359},
    };
}

// Also true for an empty list; the minSize rule covers that case.
bool allRegisters(const QStringList &list)
{
    for (const QString &t : list)
        if (!DriverRegisters::isRegisterText(t))
            return false;
    return true;
}

} // namespace

QList<ReceiveCardStore::Entry> ReceiveCardStore::entries(const CardConfigModel &model, const ReceiveCardExtras &extras)
{
    // The field tables hand out references; copies keep the arguments untouched.
    CardConfigModel m = model;
    ReceiveCardExtras e = extras;
    // The ChkOpenGCLKDouble integer entry reads the extras, so the mirror is set from the model's
    // flag first; otherwise a stale mirror value would be written.
    e.gclkDouble = m.basic.gclkDouble ? 1 : 0;
    QList<Entry> out;
    for (const TextField &f : textFields())
        out << Entry{QLatin1String(f.key), f.ref(m, e)};
    for (const IntField &f : intFields())
        out << Entry{QLatin1String(f.key), f.ref(m, e)};
    for (const ListField &f : listFields())
        out << Entry{QLatin1String(f.key), f.ref(m, e)};
    for (const RegisterGroup &g : registerGroups()) {
        const QStringList &values = m.registers.*(g.list);
        for (int i = 0; i < g.keys.size(); ++i)
            out << Entry{g.group + QLatin1Char('/') + g.keys.at(i), values.value(i)};
    }
    return out;
}

bool ReceiveCardStore::save(QSettings &settings, const CardConfigModel &model, const ReceiveCardExtras &extras)
{
    settings.beginGroup(group());
    // An empty key inside the group removes every key in it, so keys dropped from the tables do
    // not linger.
    settings.remove(QString());
    for (const Entry &entry : entries(model, extras))
        settings.setValue(entry.first, entry.second);
    settings.endGroup();
    // Flushes to storage so that status reflects write errors; a failure is logged with the file
    // name and returned as false.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCWarning(lcReceiveCard) << "receiving-card record not written:" << settings.fileName();
        return false;
    }
    return true;
}

ReceiveCardStore::LoadResult ReceiveCardStore::load(QSettings &settings, CardConfigModel *model,
                                                    ReceiveCardExtras *extras)
{
    LoadResult result;
    if (!settings.childGroups().contains(group()))
        return result;
    result.found = true;
    // Seeds the mirror from the model, so a missing or bad ChkOpenGCLKDouble key keeps the current
    // flag when the mirror is copied back at the end.
    extras->gclkDouble = model->basic.gclkDouble ? 1 : 0;
    settings.beginGroup(group());
    // Each line shows the stored text, e.g. "RotateEn = 7", or "RotateEn: missing" when the key is
    // absent.
    auto problem = [&result](const QString &key, const QVariant &v) {
        result.problems << (v.isValid() ? QStringLiteral("%1 = %2").arg(key, v.toString())
                                        : QStringLiteral("%1: missing").arg(key));
    };
    for (const TextField &f : textFields()) {
        const QVariant v = settings.value(QLatin1String(f.key));
        if (v.isValid() && v.canConvert<QString>() && f.valid(v.toString()))
            f.ref(*model, *extras) = v.toString();
        else
            problem(QLatin1String(f.key), v);
    }
    for (const IntField &f : intFields()) {
        const QVariant v = settings.value(QLatin1String(f.key));
        bool ok = false;
        // Going through toString accepts both stored numbers and number texts; an absent key gives
        // empty text, which fails toInt. For example, "RotateEn" = "2" parses but lies outside
        // 0..1, so it is reported.
        const int n = v.toString().toInt(&ok);
        if (ok && n >= f.min && n <= f.max)
            f.ref(*model, *extras) = n;
        else
            problem(QLatin1String(f.key), v);
    }
    for (const ListField &f : listFields()) {
        const QVariant v = settings.value(QLatin1String(f.key));
        // An empty list reads back as an empty string.
        const QStringList list = v.type() == QVariant::StringList ? v.toStringList()
                                 : v.toString().isEmpty()          ? QStringList()
                                                                   : QStringList{v.toString()};
        // v.isValid() stops an absent key from loading as an empty list, even when minSize is 0.
        if (v.isValid() && list.size() >= f.minSize && (!f.registers || allRegisters(list)))
            f.ref(*model, *extras) = list;
        else
            problem(QLatin1String(f.key), v);
    }
    for (const RegisterGroup &g : registerGroups()) {
        // A group is taken whole or not at all: half a chip's registers would set it wrong.
        QStringList values;
        for (const QString &k : g.keys) {
            const QVariant v = settings.value(g.group + QLatin1Char('/') + k);
            // The first failing key stops the group: it is reported, the collected values are
            // cleared, and the keys after it are neither read nor reported.
            if (!DriverRegisters::isRegisterText(v.toString())) {
                problem(g.group + QLatin1Char('/') + k, v);
                values.clear();
                break;
            }
            values << v.toString();
        }
        // Empty only after a failure or for a group without keys, so the model's list is replaced
        // only by a complete set.
        if (!values.isEmpty())
            model->registers.*(g.list) = values;
    }
    settings.endGroup();
    // Copies the loaded or seeded mirror back to the model; any nonzero value sets the flag.
    model->basic.gclkDouble = extras->gclkDouble != 0;
    // Every problem is also logged, after the group has been closed.
    for (const QString &p : result.problems)
        qCWarning(lcReceiveCard) << "receiving-card record:" << p << "- default kept";
    return result;
}
