/*
 * Builds the JSON state dump for each board. board() starts from the adjustment object and adds
 * the correction, position and seam, module and stored-image objects. It then sorts the device's
 * stored writes into receiving-card and driver-IC registers, and reads the HDMI layout back
 * through SimDevice::read. Register names come from the RegisterMap prefixes, which are decoded
 * once into a static list that namedAt() searches by code and address. Writes to every card, to
 * the sending card or to the screen receiver go into one shared Registers; writes to a single
 * receiving card go into a Registers of their own, and chain() repeats board() for each board.
 */
#include "BoardStateDump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QStringList>

#include "SimChain.h"
#include "SimDevice.h"
#include "SimRequest.h"
#include "cardconfig/RegisterMap.h"
#include "driveric/DriverIcFrames.h"
#include "protocol/FrameCodec.h"

namespace {

// The receiving-card parameters the configuration pages write, named after the register map's
// entries; where and how wide each one is comes from the map itself.
struct Named
{
    // The key the value gets in the dump's "values" object.
    const char *name;
    // A RegisterMap frame prefix as hex text; namedRegisters() reads the code, receiver, address
    // and length from it at FrameCodec's positions.
    const char *prefix;
};

// Order matters only to namedAt(): when two entries share a code and address, the first one wins.
const Named kNamed[] = {
    {"moduleChip", RegisterMap::kModuleChip},
    {"oePolarity", RegisterMap::kOePolarity},
    {"chipAmount", RegisterMap::kChipAmount},
    {"totalDataGroups", RegisterMap::kTotalDataGroups},
    {"dataGroupWidth", RegisterMap::kDataGroupWidth},
    {"dataGroupHeight", RegisterMap::kDataGroupHeight},
    {"moduleWidth", RegisterMap::kModuleWidth},
    {"moduleHeight", RegisterMap::kModuleHeight},
    {"decoding", RegisterMap::kDecoding},
    {"scan", RegisterMap::kScan},
    {"columns", RegisterMap::kColumns},
    {"rows", RegisterMap::kRows},
    {"direction", RegisterMap::kDirection},
    {"refreshFreq", RegisterMap::kRefreshFreq},
    {"refreshRate", RegisterMap::kRefreshRate},
    {"dclkFreq", RegisterMap::kDclkFreq},
    {"singleLineGclkCnt", RegisterMap::kSingleLineGclkCnt},
    {"gclkFreq", RegisterMap::kGclkFreq},
    {"dclkPhase", RegisterMap::kDclkPhase},
    {"lineBlanking", RegisterMap::kLineBlanking},
    {"gclkDouble", RegisterMap::kGclkDouble},
    {"newLine", RegisterMap::kNewLine},
    {"grayLevels", RegisterMap::kGrayLevels},
    {"grayLevelsSingle", RegisterMap::kGrayLevelsSingle},
    {"dutyRatio", RegisterMap::kDutyRatio},
    {"brightness", RegisterMap::kBrightness},
    {"afterGlow", RegisterMap::kAfterGlow},
    {"connectIcAmount", RegisterMap::kConnectIcAmount},
    {"phaseCount", RegisterMap::kPhaseCount},
    {"phaseDelay", RegisterMap::kPhaseDelay},
    {"dclkHigh", RegisterMap::kDclkHigh},
    {"dclkLow", RegisterMap::kDclkLow},
    {"dclkOdd", RegisterMap::kDclkOdd},
    {"dclkFirstHalf", RegisterMap::kDclkFirstHalf},
    {"dclkSecondHalf", RegisterMap::kDclkSecondHalf},
    {"dclkOddCopy", RegisterMap::kDclkOddCopy},
    {"gclkFirstHalf", RegisterMap::kGclkFirstHalf},
    {"gclkSecondHalf", RegisterMap::kGclkSecondHalf},
    {"gclkOdd", RegisterMap::kGclkOdd},
    {"clockParamsValid", RegisterMap::kClockParamsValid},
    {"icndBlankingLevel", RegisterMap::kIcndBlankingLevel},
    {"icndDivisionFreq", RegisterMap::kIcndDivisionFreq},
};

// One kNamed entry decoded: the code as four hex characters, the receiver as three bytes, the
// address as a number and the value's width in bytes.
struct Register
{
    QString name;
    QString code;
    QByteArray receiver;
    quint32 address = 0;
    int width = 0;
};

// Reads at most the first four bytes, byte 0 least significant: 59 00 00 00 gives 0x59, 80 00
// gives 128, and an empty array gives 0.
quint32 littleEndian(const QByteArray &bytes)
{
    quint32 v = 0;
    for (int i = qMin(4, bytes.size()) - 1; i >= 0; --i)
        v = (v << 8) | uchar(bytes.at(i));
    return v;
}

// Reads at most the first four bytes, byte 0 most significant, so the data 01 2C of a two-byte
// register gives 300.
quint32 bigEndian(const QByteArray &bytes)
{
    quint32 v = 0;
    for (char c : bytes.left(4))
        v = (v << 8) | uchar(c);
    return v;
}

const QList<Register> &namedRegisters()
{
    // Built once, on the first call; the pointers namedAt() hands out point into this list and
    // stay valid for the whole program.
    static const QList<Register> list = [] {
        QList<Register> out;
        for (const Named &n : kNamed) {
            const QString p = QLatin1String(n.prefix);
            Register r;
            r.name = QLatin1String(n.name);
            r.code = p.mid(FrameCodec::kCodePos, 4);
            r.receiver = QByteArray::fromHex(p.mid(FrameCodec::kReceiverPos, 6).toLatin1());
            // Eight hex characters are four address bytes, low byte first, which matches how
            // take() reads a stored write's address.
            r.address = littleEndian(QByteArray::fromHex(p.mid(FrameCodec::kAddressPos, 8).toLatin1()));
            r.width = FrameCodec::lengthField(p);
            out << r;
        }
        return out;
    }();
    return list;
}

// A linear search that returns null when no entry has this code and address, so take() falls back
// to the raw or driver-IC blocks.
const Register *namedAt(const QString &code, quint32 address)
{
    for (const Register &r : namedRegisters())
        if (r.code == code && r.address == address)
            return &r;
    return nullptr;
}

// Registers as the dump names them: the address's number in hex, at least two digits ("59").
QString registerKey(quint32 address)
{
    // Width 2 pads small addresses (5 gives "05"), while larger ones simply grow (0x164 gives
    // "164").
    return QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0'));
}

const QStringList &driverIcCodes()
{
    // Eighteen MBI5153 codes (orders 0 to 8, variants 1 and 2) plus the six fixed ones;
    // removeDuplicates() keeps each code once even if two sources produce it.
    static const QStringList codes = [] {
        QStringList out;
        for (int variant : {1, 2})
            for (int order = 0; order < 9; ++order)
                out << DriverIcFrames::mbi5153Code(order, variant);
        // The module page's setup bytes run on to "7b00" at 0x64; then the blocks and single frames.
        out << QStringLiteral("7a00") << QStringLiteral("7b00") << QStringLiteral("8300") << QStringLiteral("8301")
            << QStringLiteral("1d03") << QStringLiteral("1d04");
        out.removeDuplicates();
        return out;
    }();
    return codes;
}

// The HDMI layout: card values (board n is card n) and the screen-wide ones, each with its width.
struct LayoutValue
{
    const char *name;
    const char *code;
    // The number of bytes read for the value; each is decoded low byte first, so a one-byte value
    // holds 0..255.
    int bytes;
};
const LayoutValue kCardLayout[] = {
    {"startX", "3801", 2}, {"startY", "3901", 2}, {"width", "3201", 2}, {"height", "3301", 2}};
const LayoutValue kScreenLayout[] = {{"startX", "1701", 2}, {"startY", "1801", 2}, {"cardWidth", "2801", 2},
                                     {"cardHeight", "2701", 2}, {"columns", "2201", 1}, {"rows", "2301", 1},
                                     {"hideLine", "2401", 1}};

// True when the code is in either layout table; such writes then stay out of the shared raw block.
bool isLayoutCode(const QString &code)
{
    for (const LayoutValue &v : kCardLayout)
        if (code == QLatin1String(v.code))
            return true;
    for (const LayoutValue &v : kScreenLayout)
        if (code == QLatin1String(v.code))
            return true;
    return false;
}

// Shown under a key of their own: the adjustment, the layout, the module's codes, the driver ICs.
bool shownElsewhere(const QString &code)
{
    // Consulted only for shared writes (driverIcApart true); a single card's raw block keeps these
    // codes.
    return AdjustState::isAdjustCode(code) || isLayoutCode(code) || ModulePanel::isPanelCode(code)
        || driverIcCodes().contains(code);
}

// What the program's read of a layout value gets: the value written, else the standard screen.
int layoutValue(const SimDevice &device, const RegisterDefaults::Context &context, const LayoutValue &v)
{
    // A read of the first card (receiver 01 00 00) at address 0, so the dump shows what
    // device.read() answers to such a request.
    SimRequest r;
    r.code = QLatin1String(v.code);
    r.direction = SimRequest::kRead;
    r.receiver = QByteArray::fromHex("010000");
    r.address = QByteArray(4, '\0');
    r.length = v.bytes;
    return int(littleEndian(device.read(r, context)));
}

QJsonObject layoutJson(const SimDevice &device, const RegisterDefaults::Context &context)
{
    // The card values sit at the top level of "hdmi", and the screen-wide ones are nested under
    // "screen".
    QJsonObject card;
    for (const LayoutValue &v : kCardLayout)
        card.insert(QLatin1String(v.name), layoutValue(device, context, v));
    QJsonObject screen;
    for (const LayoutValue &v : kScreenLayout)
        screen.insert(QLatin1String(v.name), layoutValue(device, context, v));
    card.insert(QStringLiteral("screen"), screen);
    return card;
}

// The writes of one receiver: by name where the register map names them, the rest by code and
// register; every card and the sending card together also give the driver-IC registers.
struct Registers
{
    // Named values by name, each decoded as a number.
    QJsonObject values;
    // Unnamed writes: code, then register key, then data as hex text.
    QMap<QString, QJsonObject> raw;
    // Driver-IC codes, filled only when take() is called with driverIcApart true.
    QMap<QString, QJsonObject> driverIc;

    void take(const SimDevice::StoredWrite &w, bool driverIcApart)
    {
        // A later write to the same code and register replaces the earlier one, so the dump shows
        // the last one in storedWrites() order.
        const quint32 address = littleEndian(w.address);
        if (const Register *r = namedAt(w.code, address)) {
            // The map's own receiver wins over the other of all cards and the sending card.
            if (!values.contains(r->name) || w.receiver == r->receiver)
                values.insert(r->name, int(bigEndian(w.data.left(r->width))));
            return;
        }
        const QString hex = QString::fromLatin1(w.data.toHex());
        // Shared writes send driver-IC codes to driverIc and drop the codes shown under other
        // keys; for one card, every unnamed write lands in raw.
        if (driverIcApart && driverIcCodes().contains(w.code))
            driverIc[w.code].insert(registerKey(address), hex);
        else if (!shownElsewhere(w.code) || !driverIcApart)
            raw[w.code].insert(registerKey(address), hex);
    }

    // Nests each code's register object under its code.
    static QJsonObject object(const QMap<QString, QJsonObject> &map)
    {
        QJsonObject o;
        for (auto it = map.begin(); it != map.end(); ++it)
            o.insert(it.key(), it.value());
        return o;
    }
};

} // namespace

namespace BoardStateDump {

bool rewriteAfterWrite(const QString &code)
{
    // Every other code, including unknown ones, returns true; "3302" is CorrectionState's block
    // code.
    static const QStringList kBulk{QStringLiteral("3302"), QStringLiteral("4301"), QStringLiteral("2102")};
    return !kBulk.contains(code);
}

QJsonObject board(const SimDevice &device, const RegisterDefaults::Context &context)
{
    // The adjustment object is the base, so its keys share the top level with "board" and the
    // merged position and seam keys; an equal key inserted later overwrites the earlier one.
    QJsonObject o = device.adjustState().toJson();
    o.insert(QStringLiteral("board"), device.number());
    o.insert(QStringLiteral("correction"), device.correction().toJson());
    const QJsonObject positionSeam = device.positionSeam().toJson();
    for (auto it = positionSeam.begin(); it != positionSeam.end(); ++it)
        o.insert(it.key(), it.value());
    o.insert(QStringLiteral("module"), device.panel().toJson());
    o.insert(QStringLiteral("storedImages"), device.storedImages().toJson());

    // Receiver FF FF FF addresses every card, and 00 00 00 the sending card.
    const QByteArray allCards(3, char(0xFF));
    const QByteArray sendingCard(3, '\0');
    Registers all;
    QMap<QString, Registers> oneCard;
    for (const SimDevice::StoredWrite &w : device.storedWrites()) {
        if (w.output != 0)
            continue; // the BNC cutting tables, apart by output port
        // Screen-connection values name no card by their receiver bytes.
        const bool screen = SimDevice::isScreenConnectCode(w.code) && w.receiver == SimDevice::screenReceiver();
        if (w.receiver == allCards || w.receiver == sendingCard || screen)
            all.take(w, true);
        else
            oneCard[QString::fromLatin1(w.receiver.toHex())].take(w, false);
    }
    QJsonObject cards;
    for (auto it = oneCard.begin(); it != oneCard.end(); ++it)
        cards.insert(it.key(), QJsonObject{{QStringLiteral("values"), it->values},
                                           {QStringLiteral("raw"), Registers::object(it->raw)}});
    // "cards" lists only receivers that had a write; driver-IC codes sent to a single card stay in
    // that card's raw block and never reach "driverIc".
    o.insert(QStringLiteral("cardRegisters"), QJsonObject{{QStringLiteral("values"), all.values},
                                                          {QStringLiteral("raw"), Registers::object(all.raw)},
                                                          {QStringLiteral("cards"), cards}});
    o.insert(QStringLiteral("driverIc"), Registers::object(all.driverIc));
    o.insert(QStringLiteral("hdmi"), layoutJson(device, context));
    return o;
}

QByteArray chain(SimChain &chain)
{
    QJsonArray boards;
    // Boards are numbered from 1, and each is dumped with its own context.
    for (int b = 1; b <= chain.boardCount(); ++b)
        boards.append(board(chain.board(b), chain.context(b)));
    return QJsonDocument(QJsonObject{{QStringLiteral("boards"), boards}}).toJson(QJsonDocument::Indented);
}

} // namespace BoardStateDump
