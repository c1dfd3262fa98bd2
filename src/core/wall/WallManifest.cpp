/*
 * Writes the backup manifest as indented JSON and reads it back under strict checks. It also
 * hashes files with SHA-256 and checks a folder against the recorded hashes. save writes toJson
 * through QSaveFile; load reads manifest.json, caps its size and hands it to parse. parse
 * validates the format, boardCount, product and each file entry before anything reaches the
 * caller. This leaves each listed path safe, equal to its WallParts::path and unique per part and
 * board.
 */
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
    // Only lower-case hex is accepted, which is the form QByteArray::toHex produces. An upper-case
    // hash fails.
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
    // The range is checked before the qint64 cast, so the cast stays in range. The round trip
    // rejects fractions: 3.0 passes, 2.5 fails, and so does NaN, which never compares equal.
    if (d < low || d > high || d != double(qint64(d)))
        return false;
    *out = int(d);
    return true;
}

} // namespace

QString WallManifest::currentProgramVersion()
{
    // KRM_PROGRAM_VERSION must be defined at build time as a string literal.
    return QStringLiteral(KRM_PROGRAM_VERSION);
}

QString WallManifest::sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString WallManifest::sha256OfFile(const QString &path)
{
    QFile f(path);
    // An empty result never equals a 64-digit hash, and verify shows it as unreadable.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the whole device and returns false if the read fails, so a partly read file
    // gets no hash.
    if (!hash.addData(&f))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

bool WallManifest::safePath(const QString &path)
{
    // A leading '/', any backslash or any ':' (such as a drive letter) is refused. Each '/' piece
    // must then be non-empty and neither "." nor "..". So "board1/config.rcfg" passes, while
    // "a//b", "../x" and "board1/" fail.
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
    // An unset date is written as an empty string and parses back as an invalid QDateTime.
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
    // Both a syntax error and valid JSON that is not an object are refused here.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = tr("清单不是JSON对象（%1）").arg(parseError.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    WallManifest m;
    // A missing, non-numeric or fractional format all get the same message. contains() is there
    // because an absent value would otherwise be read as undefined.
    if (!root.contains(QStringLiteral("format")) || !wholeNumber(root.value(QStringLiteral("format")), 0, INT_MAX, &m.format)) {
        *error = tr("清单没有整数的\"format\"");
        return false;
    }
    // Only kFormat is accepted, whether the stored format is older or newer.
    if (m.format != kFormat) {
        *error = tr("清单的格式为%1，本程序只能读取格式%2").arg(m.format).arg(kFormat);
        return false;
    }
    // date, programVersion and link are not validated. Missing values leave an invalid date and
    // empty texts.
    m.date = QDateTime::fromString(root.value(QStringLiteral("date")).toString(), Qt::ISODate);
    m.programVersion = root.value(QStringLiteral("programVersion")).toString();
    m.link = root.value(QStringLiteral("link")).toString();
    // boardCount is checked before the files because each file's board range depends on it.
    if (!wholeNumber(root.value(QStringLiteral("boardCount")), 1, 254, &m.boardCount)) {
        *error = tr("清单的\"boardCount\"不是1..254之间的数");
        return false;
    }
    // An absent product keeps the default "hdmi". A present product must be the text "hdmi" or
    // "bnc".
    if (root.contains(QStringLiteral("product"))) {
        const QJsonValue product = root.value(QStringLiteral("product"));
        m.product = product.toString();
        if (!product.isString() || (m.product != productName(0) && m.product != productName(1))) {
            *error = tr("清单的\"product\"为%1，本程序只认识\"hdmi\"和\"bnc\"")
                         .arg(product.isString() ? QStringLiteral("\"%1\"").arg(m.product)
                                                 : tr("非文本"));
            return false;
        }
    }
    const QJsonValue filesValue = root.value(QStringLiteral("files"));
    if (!filesValue.isArray()) {
        *error = tr("清单没有\"files\"列表");
        return false;
    }
    const QJsonArray files = filesValue.toArray();
    for (int i = 0; i < files.size(); ++i) {
        // A non-object entry converts to an empty object, whose empty path is caught by the check
        // below.
        const QJsonObject o = files.at(i).toObject();
        File f;
        f.path = o.value(QStringLiteral("path")).toString();
        f.part = o.value(QStringLiteral("part")).toString();
        f.sha256 = o.value(QStringLiteral("sha256")).toString();
        const QString where = tr("清单的第%1个文件").arg(i + 1);
        if (!files.at(i).isObject() || !safePath(f.path)) {
            *error = tr("%1没有文件夹内的路径").arg(where);
            return false;
        }
        if (!WallParts::known().contains(f.part)) {
            *error = tr("%1（%2）的部分'%3'未知").arg(where, f.path, f.part);
            return false;
        }
        // The screen must name board 0; per-board parts must name 1..boardCount. A manifest with
        // boardCount 2 therefore refuses an rcfg entry for board 3.
        if (!wholeNumber(o.value(QStringLiteral("board")), WallParts::perBoard(f.part) ? 1 : 0,
                         WallParts::perBoard(f.part) ? m.boardCount : 0, &f.board)) {
            *error = tr("%1（%2）的板卡不在1..%3之间").arg(where, f.path).arg(m.boardCount);
            return false;
        }
        // The path must equal the canonical one: rcfg on board 2 must be exactly
        // "board2/config.rcfg".
        if (f.path != WallParts::path(f.part, f.board)) {
            *error = tr("%1（%2）不在%3应在的位置（%4）")
                         .arg(where, f.path, WallParts::label(f.part, f.board), WallParts::path(f.part, f.board));
            return false;
        }
        // find() searches only the entries accepted so far, so the second listing of a part and
        // board is the one refused.
        if (m.find(f.part, f.board)) {
            *error = tr("%1（%2）列出了两次").arg(where, f.path);
            return false;
        }
        if (!isHex64(f.sha256)) {
            *error = tr("%1（%2）没有64位小写十六进制的SHA-256").arg(where, f.path);
            return false;
        }
        // Frames are not validated. A missing list gives none, and non-text items become empty
        // texts.
        for (const QJsonValue &frame : o.value(QStringLiteral("frames")).toArray())
            f.frames << frame.toString();
        m.files << f;
    }
    // Failures are taken as written. A missing or non-numeric board reads as 0.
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
        *error = tr("%1中没有可读的%2，不是整屏备份文件夹").arg(folder, fileName());
        return false;
    }
    // A manifest is a few kilobytes per board; anything far larger is not one.
    if (f.size() > 16 * 1024 * 1024) {
        *error = tr("%1太大，不是清单").arg(f.fileName());
        return false;
    }
    return parse(f.readAll(), out, error);
}

bool WallManifest::save(const QString &folder, QString *error) const
{
    // QSaveFile writes to a temporary file and replaces the manifest only on commit, so a failed
    // save leaves the previous manifest in place.
    QSaveFile f(QDir(folder).filePath(fileName()));
    if (!f.open(QIODevice::WriteOnly) || f.write(toJson()) < 0 || !f.commit()) {
        *error = tr("不能写入%1：%2").arg(f.fileName(), f.errorString());
        return false;
    }
    return true;
}

// Only files the manifest lists are checked. Extra files in the folder are not reported.
QStringList WallManifest::verify(const QString &folder) const
{
    QStringList problems;
    const QDir dir(folder);
    for (const File &f : files) {
        const QString path = dir.filePath(f.path);
        if (!QFile::exists(path)) {
            problems << tr("%1缺失").arg(f.path);
            continue;
        }
        const QString sum = sha256OfFile(path);
        // A changed file shows the first 12 hex digits of both hashes. An unreadable file has an
        // empty sum, so it counts as changed and is shown as unreadable.
        if (sum != f.sha256)
            problems << tr("%1在备份后已被修改（SHA-256 %2，清单 %3）")
                            .arg(f.path, sum.isEmpty() ? tr("不可读") : sum.left(12), f.sha256.left(12));
    }
    return problems;
}

QString WallManifest::productClash(int productType) const
{
    // Any productType other than 1 counts as HDMI, as in productName. So type 2 does not clash
    // with an "hdmi" backup.
    if (this->productType() == (productType == 1 ? 1 : 0))
        return QString();
    return tr("备份取自%1产品，当前产品类型为%2")
        .arg(product.toUpper(), productName(productType).toUpper());
}

const WallManifest::File *WallManifest::find(const QString &part, int board) const
{
    // A linear search. The pointer refers into `files` and stays valid only until that list
    // changes.
    for (const File &f : files)
        if (f.part == part && f.board == board)
            return &f;
    return nullptr;
}
