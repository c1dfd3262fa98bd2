#include "WallManifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "WallParts.h"

namespace {

bool isHex64(const QString &s)
{
    if (s.size() != 64)
        return false;
    for (const QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

// A whole number in a JSON value, inside [low, high].
bool wholeNumber(const QJsonValue &v, int low, int high, int *out)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (d < low || d > high || d != double(qint64(d)))
        return false;
    *out = int(d);
    return true;
}

} // namespace

QString WallManifest::currentProgramVersion()
{
    return QStringLiteral(KRM_PROGRAM_VERSION);
}

QString WallManifest::sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString WallManifest::sha256OfFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

bool WallManifest::safePath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))
        || path.contains(QLatin1Char(':')))
        return false;
    for (const QString &piece : path.split(QLatin1Char('/')))
        if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String(".."))
            return false;
    return true;
}

QByteArray WallManifest::toJson() const
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), format);
    root.insert(QStringLiteral("date"), date.toUTC().toString(Qt::ISODate));
    root.insert(QStringLiteral("programVersion"), programVersion);
    root.insert(QStringLiteral("link"), link);
    root.insert(QStringLiteral("boardCount"), boardCount);
    root.insert(QStringLiteral("product"), product);
    QJsonArray files;
    for (const File &f : this->files) {
        QJsonObject o;
        o.insert(QStringLiteral("path"), f.path);
        o.insert(QStringLiteral("part"), f.part);
        o.insert(QStringLiteral("board"), f.board);
        o.insert(QStringLiteral("sha256"), f.sha256);
        o.insert(QStringLiteral("frames"), QJsonArray::fromStringList(f.frames));
        files.append(o);
    }
    root.insert(QStringLiteral("files"), files);
    QJsonArray failures;
    for (const Failure &f : failed) {
        QJsonObject o;
        o.insert(QStringLiteral("part"), f.part);
        o.insert(QStringLiteral("board"), f.board);
        o.insert(QStringLiteral("reason"), f.reason);
        failures.append(o);
    }
    root.insert(QStringLiteral("failed"), failures);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool WallManifest::parse(const QByteArray &json, WallManifest *out, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("the manifest is not a JSON object (%1)").arg(parseError.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    WallManifest m;
    if (!root.contains(QStringLiteral("format")) || !wholeNumber(root.value(QStringLiteral("format")), 0, INT_MAX, &m.format)) {
        *error = QStringLiteral("the manifest has no whole-number \"format\"");
        return false;
    }
    if (m.format != kFormat) {
        *error = QStringLiteral("the manifest has format %1; this program reads format %2 only").arg(m.format).arg(kFormat);
        return false;
    }
    m.date = QDateTime::fromString(root.value(QStringLiteral("date")).toString(), Qt::ISODate);
    m.programVersion = root.value(QStringLiteral("programVersion")).toString();
    m.link = root.value(QStringLiteral("link")).toString();
    if (!wholeNumber(root.value(QStringLiteral("boardCount")), 1, 254, &m.boardCount)) {
        *error = QStringLiteral("the manifest's \"boardCount\" is not a number 1..254");
        return false;
    }
    if (root.contains(QStringLiteral("product"))) {
        const QJsonValue product = root.value(QStringLiteral("product"));
        m.product = product.toString();
        if (!product.isString() || (m.product != productName(0) && m.product != productName(1))) {
            *error = QStringLiteral("the manifest's \"product\" is %1; this program knows \"hdmi\" and \"bnc\"")
                         .arg(product.isString() ? QStringLiteral("\"%1\"").arg(m.product)
                                                 : QStringLiteral("not a text"));
            return false;
        }
    }
    const QJsonValue filesValue = root.value(QStringLiteral("files"));
    if (!filesValue.isArray()) {
        *error = QStringLiteral("the manifest has no \"files\" list");
        return false;
    }
    const QJsonArray files = filesValue.toArray();
    for (int i = 0; i < files.size(); ++i) {
        const QJsonObject o = files.at(i).toObject();
        File f;
        f.path = o.value(QStringLiteral("path")).toString();
        f.part = o.value(QStringLiteral("part")).toString();
        f.sha256 = o.value(QStringLiteral("sha256")).toString();
        const QString where = QStringLiteral("file %1 of the manifest").arg(i + 1);
        if (!files.at(i).isObject() || !safePath(f.path)) {
            *error = QStringLiteral("%1 has no path inside the folder").arg(where);
            return false;
        }
        if (!WallParts::known().contains(f.part)) {
            *error = QStringLiteral("%1 (%2) names an unknown part '%3'").arg(where, f.path, f.part);
            return false;
        }
        if (!wholeNumber(o.value(QStringLiteral("board")), WallParts::perBoard(f.part) ? 1 : 0,
                         WallParts::perBoard(f.part) ? m.boardCount : 0, &f.board)) {
            *error = QStringLiteral("%1 (%2) has a board outside 1..%3").arg(where, f.path).arg(m.boardCount);
            return false;
        }
        if (f.path != WallParts::path(f.part, f.board)) {
            *error = QStringLiteral("%1 (%2) is not where %3 belongs (%4)")
                         .arg(where, f.path, WallParts::label(f.part, f.board), WallParts::path(f.part, f.board));
            return false;
        }
        if (m.find(f.part, f.board)) {
            *error = QStringLiteral("%1 (%2) is listed twice").arg(where, f.path);
            return false;
        }
        if (!isHex64(f.sha256)) {
            *error = QStringLiteral("%1 (%2) has no SHA-256 of 64 lower-case hex digits").arg(where, f.path);
            return false;
        }
        for (const QJsonValue &frame : o.value(QStringLiteral("frames")).toArray())
            f.frames << frame.toString();
        m.files << f;
    }
    for (const QJsonValue &v : root.value(QStringLiteral("failed")).toArray()) {
        const QJsonObject o = v.toObject();
        Failure f;
        f.part = o.value(QStringLiteral("part")).toString();
        f.board = o.value(QStringLiteral("board")).toInt();
        f.reason = o.value(QStringLiteral("reason")).toString();
        m.failed << f;
    }
    *out = m;
    return true;
}

bool WallManifest::load(const QString &folder, WallManifest *out, QString *error)
{
    QFile f(QDir(folder).filePath(fileName()));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 has no readable %2; not a wall backup folder").arg(folder, fileName());
        return false;
    }
    // A manifest is a few kilobytes per board; anything far larger is not one.
    if (f.size() > 16 * 1024 * 1024) {
        *error = QStringLiteral("%1 is too large to be a manifest").arg(f.fileName());
        return false;
    }
    return parse(f.readAll(), out, error);
}

bool WallManifest::save(const QString &folder, QString *error) const
{
    QSaveFile f(QDir(folder).filePath(fileName()));
    if (!f.open(QIODevice::WriteOnly) || f.write(toJson()) < 0 || !f.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(f.fileName(), f.errorString());
        return false;
    }
    return true;
}

QStringList WallManifest::verify(const QString &folder) const
{
    QStringList problems;
    const QDir dir(folder);
    for (const File &f : files) {
        const QString path = dir.filePath(f.path);
        if (!QFile::exists(path)) {
            problems << QStringLiteral("%1 is missing").arg(f.path);
            continue;
        }
        const QString sum = sha256OfFile(path);
        if (sum != f.sha256)
            problems << QStringLiteral("%1 has changed since the backup (SHA-256 %2, manifest %3)")
                            .arg(f.path, sum.isEmpty() ? QStringLiteral("unreadable") : sum.left(12), f.sha256.left(12));
    }
    return problems;
}

QString WallManifest::productClash(int productType) const
{
    if (this->productType() == (productType == 1 ? 1 : 0))
        return QString();
    return QStringLiteral("the backup was taken on a %1 product, the current product type is %2")
        .arg(product.toUpper(), productName(productType).toUpper());
}

const WallManifest::File *WallManifest::find(const QString &part, int board) const
{
    for (const File &f : files)
        if (f.part == part && f.board == board)
            return &f;
    return nullptr;
}
