/*
 * Keeps one board's correction state and answers reads and writes of the correction codes:
 * handle() sends writes to write() and reads to read(). write() checks the data length against
 * fixedLength(), then hands upload marks to uploadMark(). It stores blocks by index, counts flash
 * loads and coordinate resets, and sets the header, the global coefficients and the switches.
 * uploadMark() opens and closes an upload; inside one, blocks must carry an index from 1 to the
 * announced count. productName(), globalCoefficients() and toJson() read the same fields back.
 */
#include "CorrectionState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <QStringList>

#include "SimRequest.h"
#include "SimStatus.h"

namespace {

const QString kHeader = QStringLiteral("3402");
const QString kUploadMark = QStringLiteral("3202");
const QString kBlock = QStringLiteral("3302");
const QString kGlobal = QStringLiteral("3305");
const QString kSaveCalibration = QStringLiteral("3304");
const QString kFlash = QStringLiteral("3401");
const QString kFlashDetect = QStringLiteral("3403");
const QString kBrightnessSwitch = QStringLiteral("3002");
const QString kChromaSwitch = QStringLiteral("3102");
const QString kFlashLoad = QStringLiteral("4002");
const QString kColumnReset = QStringLiteral("3801");
const QString kRowReset = QStringLiteral("3901");

// The two values the single data byte of a "3202" mark may take.
constexpr char kStart = 0x02;
constexpr char kEnd = 0x01;
constexpr int kProductNameBytes = 8;

QByteArray sized(const QByteArray &data, int length)
{
    // Cuts or zero-pads to exactly `length` bytes: 3 bytes asked as 5 gives those bytes plus two
    // zeros, asked as 2 gives the first two, and an empty source gives all zeros.
    return data.left(length).leftJustified(length, '\0');
}

QByteArray flag(bool on, int length)
{
    // One byte, 01 or 00, padded with zeros, so a two-byte read of a switch that is on gives 01
    // 00.
    return sized(QByteArray(1, on ? '\x01' : '\x00'), length);
}

// The length a write of this code carries; 0 when any length goes.
int fixedLength(const QString &code)
{
    // The header and global codes take their full record; blocks take any length, with emptiness
    // checked in write(); every other code, including the marks and switches, takes exactly one
    // byte.
    if (code == kHeader)
        return CorrectionState::kHeaderBytes;
    if (code == kGlobal)
        return CorrectionState::kGlobalBytes;
    if (code == kBlock)
        return 0;
    return 1;
}

} // namespace

// The order of the nine coefficients in the 18-byte "3305" record, two bytes each.
const char *const CorrectionState::kGlobalNames[9] = {"Cr", "Cgr", "Cbr", "Crg", "Cg", "Cbg", "Crb", "Cgb", "Cb"};

bool CorrectionState::isCorrectionCode(const QString &code)
{
    static const QStringList kCodes = {kHeader, kUploadMark, kBlock, kGlobal, kSaveCalibration,
                                       kFlash, kFlashDetect, kBrightnessSwitch, kChromaSwitch, kFlashLoad};
    return kCodes.contains(code);
}

bool CorrectionState::isSummaryCode(const QString &code)
{
    // Counts the two reset codes whatever their receiver, while write() counts a reset only when
    // it goes to every receiving card.
    return (isCorrectionCode(code) && code != kBlock && code != kFlashDetect) || code == kColumnReset || code == kRowReset;
}

bool CorrectionState::isCoordinateReset(const SimRequest &r)
{
    return r.isWrite() && (r.code == kColumnReset || r.code == kRowReset) && r.toAllReceivers();
}

CorrectionState::Result CorrectionState::handle(const SimRequest &r)
{
    // A read changes nothing, and its status stays 0.
    if (r.isWrite())
        return write(r);
    Result res;
    res.data = read(r);
    return res;
}

QByteArray CorrectionState::read(const SimRequest &r) const
{
    // The block index is the address's low part; an index never written gives an empty block,
    // which sized() turns into zeros.
    if (r.code == kBlock)
        return sized(m_blocks.value(r.addressLow()), r.length);
    if (r.code == kGlobal)
        return sized(m_global, r.length);
    if (r.code == kFlashDetect)
        return flag(m_flashOn, r.length);
    if (r.code == kBrightnessSwitch)
        return flag(m_brightness, r.length);
    if (r.code == kChromaSwitch)
        return flag(m_chroma, r.length);
    // Before any header write the header is empty and reads as zeros.
    if (r.code == kHeader)
        return sized(m_header, r.length);
    // The read-back's own start and end frames, and anything else: plain zeros.
    return QByteArray(r.length, '\0');
}

CorrectionState::Result CorrectionState::write(const SimRequest &r)
{
    Result res;
    const int expected = fixedLength(r.code);
    // fixedLength() returns 0 for blocks, so the second test is what refuses an empty block.
    if ((expected > 0 && r.data.size() != expected) || (r.code == kBlock && r.data.isEmpty())) {
        res.status = SimStatus::kDataLenError;
        res.note = QStringLiteral("%1 write of %2 bytes refused (takes %3)")
                       .arg(r.code)
                       .arg(r.data.size())
                       .arg(expected > 0 ? QString::number(expected) : QStringLiteral("at least 1"));
        return res;
    }
    if (r.code == kUploadMark)
        return uploadMark(r);
    if (r.code == kBlock) {
        const int index = r.addressLow();
        // After a start with N = 4, only indexes 1 to 3 are kept; 0 or 4 is refused and the block
        // is not stored.
        if (m_uploading && (index < 1 || index > m_expected)) {
            res.status = SimStatus::kParameterErr;
            res.note = QStringLiteral("correction block %1 outside an upload of %2 blocks").arg(index).arg(m_expected);
            return res;
        }
        // Outside an upload any index is stored; the note only reports it, and the status stays 0.
        if (!m_uploading)
            res.note = QStringLiteral("correction block %1 written outside an upload").arg(index);
        // r.data is already a copy of its own (the frame is freed after the reply); keeping it
        // shares that copy, so a block costs its bytes once.
        m_blocks.insert(index, r.data);
        return res;
    }
    // Each code that reaches this line carries at least one byte: one byte by fixedLength(), or
    // the 32-byte header and the 18-byte global record.
    const char value = r.data.at(0);
    if (r.code == kFlashLoad || isCoordinateReset(r)) {
        if (value != 0x01) {
            res.status = SimStatus::kParameterErr;
            res.note = QStringLiteral("%1 value %2 is not 01").arg(r.code).arg(uchar(value), 2, 16, QLatin1Char('0'));
        } else if (r.code == kFlashLoad) {
            // Receiver byte 0 is the output port and bytes 1 and 2 are the card number, low byte
            // first: 01 02 00 counts under port 1, card 2, key 0x10002.
            const int port = uchar(r.receiver.at(0));
            const int card = uchar(r.receiver.at(1)) | (uchar(r.receiver.at(2)) << 8);
            ++m_flashLoads[port << 16 | card];
        } else {
            ++(r.code == kColumnReset ? m_columnResets : m_rowResets);
        }
        return res;
    }
    if (r.code == kHeader)
        m_header = r.data;
    else if (r.code == kGlobal)
        m_global = r.data;
    else if (r.code == kSaveCalibration)
        m_calibrationSaved = true;
    else if (r.code == kBrightnessSwitch)
        m_brightness = value != 0;
    else if (r.code == kChromaSwitch)
        m_chroma = value != 0;
    else if (r.code == kFlash) {
        if (value == 0x00 || value == 0x01)
            m_flashOn = value == 0x01;
        else if (value == 0x02)
            m_flashSaved = true;
        else {
            res.status = SimStatus::kParameterErr;
            res.note = QStringLiteral("3401 value %1 is neither 00, 01 nor 02").arg(uchar(value), 2, 16, QLatin1Char('0'));
        }
    } else {
        // Any other code that passed the length check, such as a "3403" write, gets status 0 and
        // changes nothing.
        res.note = QStringLiteral("%1 is only read; write ignored").arg(r.code);
    }
    return res;
}

CorrectionState::Result CorrectionState::uploadMark(const SimRequest &r)
{
    Result res;
    const char value = r.data.at(0);
    const int n = r.addressHigh();
    if (value == kStart) {
        // A start drops every block, including any written outside an upload, and squeeze() frees
        // the hash's memory.
        m_blocks.clear();
        m_blocks.squeeze();
        // N comes from the address's high part, minus one: N = 4 announces 3 blocks, while N = 0
        // or 1 announces none.
        m_expected = qMax(0, n - 1);
        m_uploading = true;
        m_complete = false;
        return res;
    }
    if (value != kEnd) {
        res.status = SimStatus::kParameterErr;
        res.note = QStringLiteral("3202 value %1 is neither 01 (end) nor 02 (start)").arg(uchar(value), 2, 16, QLatin1Char('0'));
        return res;
    }
    if (!m_uploading) {
        res.note = QStringLiteral("correction upload end without a start");
        return res;
    }
    m_uploading = false;
    // Comparing counts is enough: the start emptied the hash and only indexes 1..m_expected are
    // accepted during the upload, so equal counts mean every index arrived.
    m_complete = m_blocks.size() == m_expected;
    if (!m_complete)
        res.note = QStringLiteral("correction upload ended with %1 of %2 blocks").arg(m_blocks.size()).arg(m_expected);
    return res;
}

QString CorrectionState::productName() const
{
    // Takes the first 8 header bytes up to the first NUL; a shorter or empty header gives a
    // shorter or empty name.
    const QByteArray name = m_header.left(kProductNameBytes);
    const int end = name.indexOf('\0');
    return QString::fromLatin1(end < 0 ? name : name.left(end));
}

std::array<quint16, 9> CorrectionState::globalCoefficients() const
{
    std::array<quint16, 9> v{};
    for (int i = 0; i < 9; ++i)
        v[size_t(i)] = quint16(uchar(m_global.at(2 * i)) | (uchar(m_global.at(2 * i + 1)) << 8));
    return v;
}

QJsonObject CorrectionState::toJson() const
{
    QJsonObject global;
    const std::array<quint16, 9> values = globalCoefficients();
    for (int i = 0; i < 9; ++i)
        global.insert(QLatin1String(kGlobalNames[i]), int(values[size_t(i)]));
    QList<int> cards = m_flashLoads.keys();
    // Sorting the keys (port << 16 | card) lists the loads by port first and then by card.
    std::sort(cards.begin(), cards.end());
    QJsonArray loads;
    for (const int key : cards)
        loads.append(QJsonObject{{QStringLiteral("port"), key >> 16},
                                 {QStringLiteral("card"), key & 0xFFFF},
                                 {QStringLiteral("loads"), m_flashLoads.value(key)}});
    return QJsonObject{{QStringLiteral("blocks"), blockCount()},
                       {QStringLiteral("expectedBlocks"), m_expected},
                       {QStringLiteral("uploadComplete"), m_complete},
                       {QStringLiteral("productName"), productName()},
                       {QStringLiteral("global"), global},
                       {QStringLiteral("calibrationSaved"), m_calibrationSaved},
                       {QStringLiteral("flashSwitch"), m_flashOn},
                       {QStringLiteral("flashSaved"), m_flashSaved},
                       {QStringLiteral("brightnessCorrection"), m_brightness},
                       {QStringLiteral("chromaCorrection"), m_chroma},
                       {QStringLiteral("flashLoads"), loads},
                       {QStringLiteral("coordinateResets"),
                        QJsonObject{{QStringLiteral("column"), m_columnResets}, {QStringLiteral("row"), m_rowResets}}}};
}
