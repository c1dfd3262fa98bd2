#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// An SQLite coefficient database, opened read-only on a connection of its own: the cabinet
// catalogue ("CabinetCatalog") and the coefficient blocks of each cabinet ("CabinetCoefficients",
// our layout: CabinetID, RowIndex, Block as BLOB or hex text; docs/CORRECTION.md).
class CoefficientDatabase
{
    Q_DECLARE_TR_FUNCTIONS(CoefficientDatabase)
public:
    struct Cabinet
    {
        QString name;
        int id = 0;
        int rows = 0;
        int columns = 0;
    };

    CoefficientDatabase();
    ~CoefficientDatabase();
    CoefficientDatabase(const CoefficientDatabase &) = delete;
    CoefficientDatabase &operator=(const CoefficientDatabase &) = delete;

    // True for a file that begins with SQLite's header.
    static bool isDatabaseFile(const QString &path);
    // "当前选择数据库打开失败" and the reason when the file is missing, not a database or unreadable.
    bool open(const QString &path, QString *error);
    bool isOpen() const;
    void close();
    // The catalogue by CabinetID; a database without it: false with a message.
    bool cabinets(QList<Cabinet> *out, QString *error) const;
    // The blocks of one cabinet by RowIndex, checked like the lines of a coefficient text file.
    bool blocks(int cabinetId, QStringList *out, QString *error) const;

    // The connection's user and password: settings "Calibration/DatabaseUser" and
    // "Calibration/DatabasePassword" (SQLite itself ignores both).
    static QString userName();
    static QString password();

private:
    QString m_connection;
    QString m_path;
};
