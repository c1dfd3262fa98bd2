/*
 * Wraps a read-only SQLite connection registered under a name unique to each instance, so several
 * can be open at once. open checks the file header, opens the connection and runs a probe query;
 * m_path is set only when all three succeed, and isOpen, close and both queries go by it. cabinets
 * lists the catalogue; blocks reads one cabinet's rows in RowIndex order, turning BLOBs into hex
 * and checking each with CoefficientFile::checkBlock. Every failure returns false with a message
 * in `error`, which is dereferenced unchecked.
 */
#include "CoefficientDatabase.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "CoefficientFile.h"
#include "settings/AppSettings.h"

namespace {

// Process-wide counter behind the connection names; atomic, so instances built on different
// threads still get distinct numbers.
QAtomicInt g_connections;

QString openFailed()
{
    return CoefficientDatabase::tr("当前选择数据库打开失败");
}

} // namespace

CoefficientDatabase::CoefficientDatabase()
    : m_connection(QStringLiteral("krm-coefficients-%1").arg(g_connections.fetchAndAddRelaxed(1)))
{
}

CoefficientDatabase::~CoefficientDatabase()
{
    close();
}

bool CoefficientDatabase::isDatabaseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The 16-byte header includes its trailing NUL, hence the explicit length; a file shorter than
    // 16 bytes never matches.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString CoefficientDatabase::userName()
{
    // Read on every call, so a changed setting applies at the next open.
    return AppSettings::registry()->value(QStringLiteral("Calibration/DatabaseUser"), QStringLiteral("TarvoKRM")).toString();
}

QString CoefficientDatabase::password()
{
    return AppSettings::registry()->value(QStringLiteral("Calibration/DatabasePassword"), QStringLiteral("480271")).toString();
}

bool CoefficientDatabase::open(const QString &path, QString *error)
{
    // Closing first lets a second open replace the previous connection instead of clashing with
    // its name.
    close();
    // Opening anything else "succeeds" and fails only at the first query; opening a missing
    // path would create an empty database.
    if (!isDatabaseFile(path)) {
        *error = openFailed() + tr("：") + tr("%1 不是SQLite数据库文件。").arg(QDir::toNativeSeparators(path));
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setHostName(QStringLiteral("localhost"));
        db.setDatabaseName(path);
        db.setUserName(userName());
        db.setPassword(password());
        if (!db.open()) {
            *error = openFailed() + tr("：") + db.lastError().text();
            // The handle is dropped before removal, for the reason given below.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connection);
            return false;
        }
        // A damaged file passes the header check; the first real query tells.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
            *error = openFailed() + tr("：") + probe.lastError().text();
            // QSqlDatabase::removeDatabase expects no live queries or handles on the connection,
            // so the probe and handle are reset before it.
            probe = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connection);
            return false;
        }
    }
    m_path = path;
    return true;
}

bool CoefficientDatabase::isOpen() const
{
    return !m_path.isEmpty();
}

void CoefficientDatabase::close()
{
    if (m_path.isEmpty())
        return;
    {
        // false: fetch the existing handle without opening it again.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_path.clear();
}

bool CoefficientDatabase::cabinets(QList<Cabinet> *out, QString *error) const
{
    if (!isOpen()) {
        *error = openFailed();
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral(
            "select CabinetName,CabinetID,CabinetPixRows,CabinetPixCols from CabinetCatalog order by CabinetID ASC"))) {
        *error = tr("数据库中没有可用的箱体目录（CabinetCatalog）：%1").arg(q.lastError().text());
        return false;
    }
    QList<Cabinet> list;
    while (q.next())
        list << Cabinet{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    *out = list;
    return true;
}

bool CoefficientDatabase::blocks(int cabinetId, QStringList *out, QString *error) const
{
    if (!isOpen()) {
        *error = openFailed();
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Forward-only, since the rows are read once, in order.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select RowIndex,Block from CabinetCoefficients where CabinetID = ? order by RowIndex ASC"));
    q.addBindValue(cabinetId);
    if (!q.exec()) {
        *error = tr("数据库中没有可用的校正系数表（CabinetCoefficients）：%1").arg(q.lastError().text());
        return false;
    }
    QStringList list;
    int row = 0;
    while (q.next()) {
        ++row;
        // `row` is 1-based, so this fires on the first row past kMaxBlocks, before that row is
        // decoded.
        if (row > CoefficientFile::kMaxBlocks) {
            *error = tr("箱体%1的校正系数超过%2行，无法发送。").arg(cabinetId).arg(CoefficientFile::kMaxBlocks);
            return false;
        }
        const QVariant value = q.value(1);
        // A BLOB holds the bytes themselves; text holds them as hex digits, as a text file does.
        const QByteArray hex = value.userType() == QMetaType::QByteArray ? value.toByteArray().toHex() : value.toString().toLatin1();
        QString block;
        QString why;
        if (!CoefficientFile::checkBlock(hex, row, &block, &why)) {
            *error = tr("箱体%1的校正系数有误：").arg(cabinetId) + why;
            return false;
        }
        list << block;
    }
    // A cabinet with no rows is refused too, so success never returns an empty list.
    if (list.isEmpty()) {
        *error = tr("数据库中没有箱体%1的校正系数。").arg(cabinetId);
        return false;
    }
    *out = list;
    return true;
}
