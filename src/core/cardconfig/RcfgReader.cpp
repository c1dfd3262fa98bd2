/*
 * Checks an .rcfg INI file key by key and reads it into a working copy of the model. read() first
 * checks that the file is readable, UTF-8 and of type BoardCardCfg. It then reads the chip
 * position, which decides whether the ICND2065 or the basic Performance keys are read and which
 * register group follows. Each read helper leaves its field alone when the key is absent and stops
 * the read with a message when a value is out of range or not among the choices. Messages collect
 * in m_messages, which also carries warnings that do not fail the read.
 */
#include "RcfgReader.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "ClockMath.h"
#include "ParamChoices.h"
#include "RcfgFile.h"
#include "settings/TextFileCheck.h"

RcfgReader::RcfgReader(const QString &path, const CardConfigModel &start)
    : m_path(path), m_ini(path, QSettings::IniFormat), m_model(start)
{
    // Keys and values are decoded as UTF-8; read() separately refuses a file whose bytes are not
    // valid UTF-8.
    m_ini.setIniCodec("UTF-8");
}

bool RcfgReader::fail(const QString &detail)
{
    // Always returns false, so callers can write return fail(...). The message joins the generic
    // file error with the offending key = value.
    m_messages << CardMessage{CardMessageText::warningTitle(), RcfgFile::fileErrorText() + QLatin1Char('\n') + detail};
    return false;
}

bool RcfgReader::has(const QString &key) const
{
    return m_ini.contains(key);
}

bool RcfgReader::readInt(const QString &key, int min, int max, int &field)
{
    // An absent key counts as success, and the field keeps its value from the starting model.
    if (!has(key))
        return true;
    bool ok = false;
    // The text is trimmed before parsing, so " 12 " is accepted; e.g. spinBoxTDead = 300 exceeds
    // the maximum of 255 and fails.
    const int v = m_ini.value(key).toString().trimmed().toInt(&ok);
    if (!ok || v < min || v > max)
        return fail(key + QStringLiteral(" = ") + m_ini.value(key).toString());
    field = v;
    return true;
}

bool RcfgReader::readBool(const QString &key, bool &field)
{
    if (!has(key))
        return true;
    const QString v = m_ini.value(key).toString();
    // Only the exact lowercase texts are accepted; "True" or "1" fail.
    if (v != QLatin1String("true") && v != QLatin1String("false"))
        return fail(key + QStringLiteral(" = ") + v);
    field = v == QLatin1String("true");
    return true;
}

bool RcfgReader::readChoice(const QString &key, const QStringList &choices, QString &field)
{
    if (!has(key))
        return true;
    const QString v = m_ini.value(key).toString();
    // The value must match a list entry exactly; it is neither trimmed nor case-folded.
    if (!choices.contains(v))
        return fail(key + QStringLiteral(" = ") + v);
    field = v;
    return true;
}

// Cannot fail: any text is taken as it stands.
bool RcfgReader::readText(const QString &key, QString &field)
{
    if (has(key))
        field = m_ini.value(key).toString();
    return true;
}

bool RcfgReader::readFrequency(const QString &key, QString &field)
{
    if (!has(key))
        return true;
    const QString v = m_ini.value(key).toString();
    // Validity is whatever frequencyToKHz accepts, not membership in a list; a negative result
    // marks text it cannot parse.
    if (ClockMath::frequencyToKHz(v) < 0)
        return fail(key + QStringLiteral(" = ") + v);
    field = v;
    return true;
}

bool RcfgReader::readBrightness(const QString &key, QString &label, int *registerValue)
{
    if (!has(key))
        return true;
    const QString v = m_ini.value(key).toString();
    const int value = ClockMath::brightnessToValue(v);
    // " %" is what the label shows while there is no scan count.
    if (value < 0 && !QString(v).remove(QLatin1Char('%')).trimmed().isEmpty())
        return fail(key + QStringLiteral(" = ") + v);
    // A label that passes is kept as written, including the bare " %" placeholder.
    label = v;
    if (registerValue) {
        *registerValue = -1;
        // More than two decimals: a register value written to parse back to itself; it is
        // shown as the cards' label and sent as it stands.
        const QString number = QString(v).remove(QLatin1Char('%')).trimmed();
        const int point = number.indexOf(QLatin1Char('.'));
        // Example: "12.3456%" has four decimals, so its parsed value becomes the register value
        // and the label is regenerated from it; "12.34%" leaves registerValue at -1.
        if (value >= 0 && point >= 0 && number.size() - point - 1 > 2) {
            *registerValue = value;
            label = ClockMath::brightnessLabel(value);
        }
    }
    return true;
}

bool RcfgReader::readRegisters(const QString &group, const QStringList &keys, QStringList &field)
{
    // Works on a copy, so a bad value part way leaves field unchanged, while keys absent from the
    // file keep the existing entries.
    QStringList values = field;
    for (int i = 0; i < keys.size(); ++i) {
        const QString k = group + QLatin1Char('/') + keys.at(i);
        if (!has(k))
            continue;
        const QString v = m_ini.value(k).toString();
        if (!DriverRegisters::isRegisterText(v))
            return fail(k + QStringLiteral(" = ") + v);
        // Pads a short list with "0000" up to this key's position; e.g. a 3-entry list and the key
        // at index 5 grow to 6 entries, leaving padding at indexes 3 and 4.
        while (values.size() <= i)
            values << QStringLiteral("0000");
        values[i] = v;
    }
    field = values;
    return true;
}

bool RcfgReader::readIcndList(const QString &key, QStringList &field)
{
    // Unlike the other readers, this one does not skip an absent key: a missing list reads as
    // empty and is then reported as short.
    const QStringList list = m_ini.value(key).toStringList();
    QString problem;
    // Entries beyond the group count are accepted; only a shortfall fails.
    if (list.size() < DriverRegisters::kIcnd2065Groups)
        problem = QStringLiteral("%1: %2/%3").arg(key).arg(list.size()).arg(DriverRegisters::kIcnd2065Groups);
    for (int i = 0; problem.isEmpty() && i < list.size(); ++i)
        if (!DriverRegisters::isRegisterText(list.at(i)))
            problem = key + QStringLiteral(": ") + list.at(i);
    if (!problem.isEmpty()) {
        m_messages << CardMessage{CardMessageText::warningTitle(), RcfgFile::fileErrorText() + QLatin1Char('\n') + problem};
        return false;
    }
    field = list;
    return true;
}

bool RcfgReader::readBasic()
{
    BasicParams &b = m_model.basic;
    const QString p = QStringLiteral("Performance/");
    // Starts from the current value so an absent key keeps it; any integer text is accepted, not
    // only list entries.
    QString refresh = b.refreshFreq;
    if (has(p + QStringLiteral("comboBoxRefreshFreq"))) {
        bool ok = false;
        refresh = m_ini.value(p + QStringLiteral("comboBoxRefreshFreq")).toString();
        refresh.toInt(&ok);
        if (!ok)
            return fail(p + QStringLiteral("comboBoxRefreshFreq = ") + refresh);
    }
    b.refreshFreq = refresh;
    if (!readChoice(p + QStringLiteral("comboBoxSingleLineGCLKCnt"), ParamChoices::singleLineGclkCnts(), b.singleLineGclkCnt)
        || !readInt(p + QStringLiteral("spinBoxTDead"), 0, 255, b.tDead)
        || !readChoice(p + QStringLiteral("comboBoxGrayLevels"), ParamChoices::grayLevels(), b.grayLevels)
        || !readInt(p + QStringLiteral("spinBoxAfterGlow"), 0, 255, b.afterGlow)
        || !readChoice(p + QStringLiteral("comboBoxRefreshRate"), ParamChoices::refreshRates(), b.refreshRate)
        || !readChoice(p + QStringLiteral("comboBoxGCLKFreq"), ParamChoices::gclkFreqs(), b.gclkFreq)
        || !readBool(p + QStringLiteral("ChkOpenGCLKDouble"), b.gclkDouble)
        || !readChoice(p + QStringLiteral("comboBoxDCLKDutyRation"), ParamChoices::dutyRatios(), b.dutyRatio)
        || !readChoice(p + QStringLiteral("comboBoxDCLKFreq"), ParamChoices::dclkFreqs(), b.dclkFreq))
        return false;
    // The phase is kept as text but checked here as an integer from 0 to 255, then stored back
    // through QString::number, so "07" becomes "7". This happens even when the key is absent.
    int phase = b.dclkPhase.toInt();
    if (!readInt(p + QStringLiteral("comboBoxDCLKPhase"), 0, 255, phase))
        return false;
    b.dclkPhase = QString::number(phase);
    // Brightness is read last and also fills brightnessRegister, as readBrightness describes.
    return readInt(p + QStringLiteral("spinBoxNewLine"), 0, 255, b.newLine)
           && readBrightness(p + QStringLiteral("labelBrightness"), b.brightness, &b.brightnessRegister);
}

bool RcfgReader::readIcnd()
{
    Icnd2065Params &c = m_model.icnd;
    const QString p = QStringLiteral("Performance/");
    QString refresh = c.refreshFreq;
    // readText never fails, and the integer check below runs on the result. So even when the key
    // is absent, the existing value must be an integer.
    if (!readText(p + QStringLiteral("comboBoxRefreshFreq"), refresh))
        return false;
    bool ok = false;
    refresh.toInt(&ok);
    if (!ok)
        return fail(p + QStringLiteral("comboBoxRefreshFreq = ") + refresh);
    c.refreshFreq = refresh;
    // No register value is kept for the ICND2065 brightness.
    if (!readBrightness(p + QStringLiteral("labelBrightness"), c.brightness, nullptr)
        || !readChoice(p + QStringLiteral("comboBoxGrayLevels"), ParamChoices::grayLevels(), c.grayLevels)
        || !readFrequency(p + QStringLiteral("comboBoxDCLKFreq"), c.dclkFreq)
        || !readChoice(p + QStringLiteral("comboBoxDCLKPhase"), ParamChoices::icndPhases(), c.dclkPhase)
        || !readChoice(p + QStringLiteral("comboBoxDCLKDutyRation"), ParamChoices::dutyRatios(), c.dutyRatio)
        || !readChoice(p + QStringLiteral("comboBoxGCLKFreq"), ParamChoices::gclkFreqs(), c.gclkFreq)
        || !readChoice(p + QStringLiteral("comboBoxRefreshRate"), ParamChoices::icndRefreshRates(), c.refreshRate)
        || !readText(p + QStringLiteral("comboBoxFreqDivCoef"), c.freqDivCoef)
        || !readInt(p + QStringLiteral("spinBoxNewLine"), 0, 255, c.newLine)
        || !readInt(p + QStringLiteral("spinBoxSingleLineDCLKCnt"), 0, 65535, c.singleLineDclkCnt)
        || !readInt(p + QStringLiteral("spinBoxNewLine_2"), 0, 255, c.newLine2)
        || !readInt(p + QStringLiteral("spinBox_ICND2018DeadTimeLevel"), 0, 7, c.deadTimeLevel)
        || !readBool(p + QStringLiteral("ChkICND2018DeadTimeEnhance"), c.deadTimeEnhance))
        return false;
    // The division coefficient is read as free text and only checked here; an empty one is
    // allowed.
    if (!c.freqDivCoef.isEmpty() && ClockMath::frequencyToKHz(c.freqDivCoef) < 0)
        return fail(p + QStringLiteral("comboBoxFreqDivCoef = ") + c.freqDivCoef);
    // A DCLK frequency without a division coefficient clears R and adds a warning, but the read
    // still succeeds.
    if (!ClockMath::hasDivisionCoefficient(c.dclkFreq)) {
        // The page then has no R to offer; the batch warns until one is chosen.
        c.freqDivCoef.clear();
        m_messages << CardMessage{CardMessageText::warningTitle(), RcfgFile::noRValueText()};
    }
    return true;
}

bool RcfgReader::readDriverGroup()
{
    DriverRegisters &r = m_model.registers;
    // Switches on the chip position read earlier in read(); the cases mirror
    // RcfgFile::driverEntries.
    switch (m_model.basic.moduleChip2) {
    case 2:
        return readRegisters(QStringLiteral("MBI5153"), rgbKeys(), r.mbi5153);
    case 3:
        return readRegisters(QStringLiteral("MBI5252"), rgbKeys(), r.mbi5252);
    case 4:
        // && stops at the first failing part. Parts already read have written into m_model, which
        // RcfgFile::load does not copy back on failure.
        return readRegisters(QStringLiteral("MBI5353"),
                             {QStringLiteral("UniversalReg1"), QStringLiteral("UniversalReg2"), QStringLiteral("UniversalReg3")},
                             r.mbi5353Universal)
               && readRegisters(QStringLiteral("MBI5353"), rgbKeys(), r.mbi5353)
               && readInt(QStringLiteral("LowGrayComp/LowGrayComp1"), 0, 65535, r.lowGrayCompA)
               && readInt(QStringLiteral("LowGrayComp/LowGrayComp2"), 0, 65535, r.lowGrayCompB);
    case 5:
        return readRegisters(QStringLiteral("MBI5359"), mbi5359Keys(), r.mbi5359);
    case ParamChoices::kChip2Icnd2065: {
        // A list that is short or holds a bad entry: the registers keep what the chip had,
        // all three together so the colours stay matched; the rest of the file loads.
        QStringList red, green, blue;
        if (readIcndList(QStringLiteral("ICND2065/RedRegGroupList"), red)
            && readIcndList(QStringLiteral("ICND2065/GreenRegGroupList"), green)
            && readIcndList(QStringLiteral("ICND2065/BlueRegGroupList"), blue)) {
            r.icndRed = red;
            r.icndGreen = green;
            r.icndBlue = blue;
        }
        // Always true here: a bad ICND list leaves a warning in m_messages but does not fail the
        // load.
        return true;
    }
    default:
        return true;
    }
}

bool RcfgReader::read()
{
    const QFileInfo info(m_path);
    // This message does not go through fail(), so it lacks the generic file-error prefix.
    if (!info.isFile() || !info.isReadable()) {
        m_messages << CardMessage{CardMessageText::warningTitle(), QCoreApplication::translate("RcfgReader", "无法打开文件：%1").arg(m_path)};
        return false;
    }
    if (!TextFileCheck::isUtf8(m_path))
        return fail(QCoreApplication::translate("RcfgReader", "文件不是UTF-8编码：%1").arg(m_path));
    const QString type = m_ini.value(QStringLiteral("CfgType/CfgType")).toString();
    if (m_ini.status() != QSettings::NoError)
        return fail(m_path);
    if (type != QLatin1String("BoardCardCfg")) {
        m_messages << CardMessage{CardMessageText::warningTitle(), QCoreApplication::translate("RcfgReader", "配置文件类型错误！")};
        return false;
    }
    // A chip list of n entries accepts 0 to n-1. This is read before the Performance keys and
    // readDriverGroup, which both branch on the model's chip.
    if (!readInt(QStringLiteral("ModuleConfig/comboBox_moduleChip"), 0, ParamChoices::moduleChips2().size() - 1,
                 m_model.basic.moduleChip2))
        return false;
    if (has(QStringLiteral("Performance/scan"))) {
        int value = 0;
        if (!readInt(QStringLiteral("Performance/scan"), 1, 48, value))
            return false;
        // The file stores the list position + 1, as RcfgFile::entries writes it. The helper maps
        // that back and returns a negative value for a number no entry uses.
        const int position = ParamChoices::scan2PositionOfFileValue(value);
        if (position < 0)
            return fail(QStringLiteral("Performance/scan = %1").arg(value));
        m_model.basic.scan2 = position;
    }
    if (!readInt(QStringLiteral("Performance/spinBox_ConnectICAmount"), 0, 65535, m_model.basic.connectIcAmount))
        return false;
    // Only one of the two Performance key sets is read: the one matching the model's chip.
    if (!(m_model.isIcnd2065() ? readIcnd() : readBasic()))
        return false;
    QString &name = m_model.productHdmi[size_t(ProductField::ProductType)];
    // The return values are ignored because readText cannot fail. The Parameter keys in the loop
    // are read after CfgType/ProductName.
    readText(QStringLiteral("CfgType/ProductName"), name);
    for (int i = 0; i < kProductFieldCount; ++i)
        readText(productKey(i), m_model.productHdmi[size_t(i)]);
    // The register group is read last, and its result is the result of the whole read.
    return readDriverGroup();
}
