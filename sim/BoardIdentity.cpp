/*
 * Checks and builds a board's identity record: two fixed-size version fields, then six typed text
 * entries. validate() measures the entries as record() writes them, so an identity it accepts fits
 * the record without being cut. parseVersion() turns dotted version text into one byte per number,
 * and readSettings() applies an INI section to a copy that replaces *this only when every key and
 * the resulting identity are accepted.
 */
#include "BoardIdentity.h"

#include <QSettings>
#include <QStringList>

namespace {

QByteArray textValue(const QString &text)
{
    QByteArray out;
    // Each character becomes three bytes, 0xEF then its UTF-16 code unit high byte first: "A"
    // gives EF 00 41; a character outside the basic plane is two code units, six bytes.
    for (QChar c : text) {
        out.append(char(0xEF));
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xFF));
    }
    return out;
}

// type is the byte record() writes before each entry's length and text.
struct Entry
{
    int type;
    QString text;
};

} // namespace

QString BoardIdentity::validate() const
{
    const QList<Entry> entries{{0, product}, {1, cabinetType}, {2, cabinetId},
                               {3, QString::number(pixelColumns)}, {4, QString::number(pixelRows)},
                               {5, description}};
    int total = 0;
    for (const Entry &e : entries) {
        // Three bytes a character as textValue() writes them; 85 characters make 255, the most a
        // one-byte length holds.
        const int len = e.text.size() * 3;
        if (len > 255)
            return QStringLiteral("cabinet entry %1 (\"%2\") is longer than 85 characters").arg(e.type).arg(e.text);
        // Two more bytes for the entry's type and length.
        total += 2 + len;
    }
    // The room left after both version fields.
    const int room = kRecordBytes - 2 * kVersionBytes;
    if (total > room)
        return QStringLiteral("cabinet entries need %1 bytes, the record holds %2").arg(total).arg(room);
    if (pixelColumns < 0 || pixelRows < 0)
        return QStringLiteral("pixel columns and rows must not be negative");
    return QString();
}

QByteArray BoardIdentity::record() const
{
    // Each version is cut or zero-padded to kVersionBytes.
    QByteArray out = fpgaVersion.left(kVersionBytes).leftJustified(kVersionBytes, '\0');
    out += mcuVersion.left(kVersionBytes).leftJustified(kVersionBytes, '\0');
    const QList<Entry> entries{{0, product}, {1, cabinetType}, {2, cabinetId},
                               {3, QString::number(pixelColumns)}, {4, QString::number(pixelRows)},
                               {5, description}};
    for (const Entry &e : entries) {
        const QByteArray value = textValue(e.text);
        out.append(char(e.type));
        // The length byte is right only for values of at most 255 bytes, which validate() checks.
        out.append(char(value.size()));
        out += value;
    }
    // Cut and zero-padded to kRecordBytes; for an identity validate() accepts, the cut removes
    // nothing.
    return out.left(kRecordBytes).leftJustified(kRecordBytes, '\0');
}

bool BoardIdentity::parseVersion(const QString &text, QByteArray *out, QString *error)
{
    // Dots or commas separate the numbers and empty parts are skipped, so "1..2," gives two
    // numbers.
    const QStringList parts = text.split(QRegExp(QStringLiteral("[.,]")), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > kVersionBytes) {
        *error = QStringLiteral("a version is 1 to 20 numbers separated by dots: \"%1\"").arg(text);
        return false;
    }
    QByteArray bytes;
    for (const QString &p : parts) {
        bool ok = false;
        const int v = p.trimmed().toInt(&ok);
        // Each trimmed part must fit one byte; on any refusal *out keeps what it held.
        if (!ok || v < 0 || v > 255) {
            *error = QStringLiteral("version part \"%1\" is not a number from 0 to 255").arg(p);
            return false;
        }
        bytes.append(char(v));
    }
    *out = bytes;
    return true;
}

bool BoardIdentity::readSettings(QSettings &ini, QString *error)
{
    static const QStringList known{QStringLiteral("FpgaVersion"), QStringLiteral("McuVersion"), QStringLiteral("Product"),
                                   QStringLiteral("CabinetType"), QStringLiteral("CabinetId"), QStringLiteral("PixelColumns"),
                                   QStringLiteral("PixelRows"), QStringLiteral("Description")};
    // Any unknown key refuses the whole section before a value is read.
    for (const QString &key : ini.childKeys()) {
        if (!known.contains(key)) {
            *error = QStringLiteral("unknown key \"%1\" (known: %2)").arg(key, known.join(QStringLiteral(", ")));
            return false;
        }
    }
    // Changes go to a copy so that a refusal leaves *this as it was.
    BoardIdentity next = *this;
    if (ini.contains(QStringLiteral("FpgaVersion"))
        && !parseVersion(ini.value(QStringLiteral("FpgaVersion")).toString(), &next.fpgaVersion, error))
        return false;
    if (ini.contains(QStringLiteral("McuVersion"))
        && !parseVersion(ini.value(QStringLiteral("McuVersion")).toString(), &next.mcuVersion, error))
        return false;
    // A key that is absent keeps the current value.
    next.product = ini.value(QStringLiteral("Product"), next.product).toString();
    next.cabinetType = ini.value(QStringLiteral("CabinetType"), next.cabinetType).toString();
    next.cabinetId = ini.value(QStringLiteral("CabinetId"), next.cabinetId).toString();
    next.description = ini.value(QStringLiteral("Description"), next.description).toString();
    for (auto [key, field] : {std::pair<const char *, int *>{"PixelColumns", &next.pixelColumns},
                              std::pair<const char *, int *>{"PixelRows", &next.pixelRows}}) {
        const QString k = QLatin1String(key);
        if (!ini.contains(k))
            continue;
        bool ok = false;
        const int v = ini.value(k).toString().toInt(&ok);
        // Pixel counts must be whole numbers from 0 to 65535.
        if (!ok || v < 0 || v > 65535) {
            *error = QStringLiteral("%1 must be a number from 0 to 65535").arg(k);
            return false;
        }
        *field = v;
    }
    // The whole identity is checked too, e.g. a description too long for the record.
    const QString problem = next.validate();
    if (!problem.isEmpty()) {
        *error = problem;
        return false;
    }
    *this = next;
    return true;
}
