#pragma once

#include <QCoreApplication>
#include <QList>
#include <QStringList>

// What a parameter package should leave on the cards, written as a wall read writes it, so the
// read back after sending the package compares with it as it does with a backup.
class PackageCheck
{
    Q_DECLARE_TR_FUNCTIONS(PackageCheck)
public:
    // For each board of `boards`, the package's components the cards can report back (card
    // configuration, display adjustment, custom gamma) go into `folder` under the backup's
    // names, loaded and saved again so both sides come from the same writer. `parts` gets the
    // wall parts written, `unverified` the package keys that are sent but cannot be read back.
    static bool writeExpected(const QString &packagePath, int productType, const QList<int> &boards,
                              const QString &folder, QStringList *parts, QStringList *unverified, QString *error);
};
