/*
 * Loads the coefficient blocks for an upload, either from a text file or from one cabinet of a
 * database, deciding which through isDatabase. For a database the cabinet catalogue is read first.
 * A missing, ambiguous or unknown cabinet choice is then reported as a usage error that lists the
 * cabinets, before any blocks are read.
 */
#include "CorrectionSource.h"

#include <algorithm>

#include "calibration/CoefficientDatabase.h"
#include "calibration/CoefficientFile.h"

namespace CorrectionSource {

namespace {

QString cabinetList(const QList<CoefficientDatabase::Cabinet> &cabinets)
{
    QStringList items;
    for (const CoefficientDatabase::Cabinet &c : cabinets)
        items << QStringLiteral("%1 (%2, %3 rows x %4 columns)").arg(c.id).arg(c.name).arg(c.rows).arg(c.columns);
    return items.join(QStringLiteral(", "));
}

} // namespace

bool isDatabase(const QString &path)
{
    return CoefficientDatabase::isDatabaseFile(path) || path.endsWith(QLatin1String(".db"), Qt::CaseInsensitive);
}

Outcome load(const QString &path, bool cabinetGiven, int cabinetId, QStringList *blocks, QString *error)
{
    if (!isDatabase(path)) {
        // Naming a cabinet only makes sense for a database, so --cabinet with a text file is a
        // usage error rather than a load failure.
        if (cabinetGiven) {
            *error = QStringLiteral("--cabinet chooses a cabinet of a database; %1 is a text file").arg(path);
            return Outcome::UsageError;
        }
        return CoefficientFile::load(path, blocks, error) ? Outcome::Ok : Outcome::Failed;
    }
    CoefficientDatabase db;
    QList<CoefficientDatabase::Cabinet> cabinets;
    // If opening the file or reading the catalogue fails, the error text those calls wrote is
    // kept.
    if (!db.open(path, error) || !db.cabinets(&cabinets, error))
        return Outcome::Failed;
    if (cabinets.isEmpty()) {
        *error = QStringLiteral("the catalogue (CabinetCatalog) of %1 lists no cabinet").arg(path);
        return Outcome::Failed;
    }
    if (!cabinetGiven) {
        // With no --cabinet, a single cabinet is taken as the choice; two or more are a usage
        // error.
        if (cabinets.size() > 1) {
            *error = QStringLiteral("%1 holds %2 cabinets; choose one with --cabinet ID: %3")
                         .arg(path)
                         .arg(cabinets.size())
                         .arg(cabinetList(cabinets));
            return Outcome::UsageError;
        }
        cabinetId = cabinets.first().id;
    } else if (std::none_of(cabinets.cbegin(), cabinets.cend(),
                            [cabinetId](const CoefficientDatabase::Cabinet &c) { return c.id == cabinetId; })) {
        *error = QStringLiteral("%1 has no cabinet %2; its cabinets: %3").arg(path).arg(cabinetId).arg(cabinetList(cabinets));
        return Outcome::UsageError;
    }
    return db.blocks(cabinetId, blocks, error) ? Outcome::Ok : Outcome::Failed;
}

} // namespace CorrectionSource
