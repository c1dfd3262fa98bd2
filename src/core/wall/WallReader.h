#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <QStringList>

#include "WallManifest.h"

class CommandEngine;
#include "link/ControllerLink.h"
class VersionReader;

// Reads what a wall holds into a folder, one part and board after the other, with the same
// read backs as the pages; a part that cannot be read is named in the manifest and the
// others go on. The caller writes the manifest (a backup) or compares the folder (a diff).
class WallReader : public QObject
{
    Q_OBJECT
public:
    // `versionLink`: the serial link the version records are read from straight (null: the
    // versions part is reported as not read).
    WallReader(CommandEngine *engine, ControllerLink *versionLink, QObject *parent = nullptr);

    // How the front end connects the system again after a part's list failed (the engine then
    // refuses further lists until it does); done(ok). Without it the remaining parts fail too.
    void setReconnect(std::function<void(std::function<void(bool)>)> reconnect) { m_reconnect = std::move(reconnect); }
    void setProductType(int productType) { m_productType = productType; }
    // On a BNC product the screen part is the connection file that was sent (the cutting tables
    // cannot be read back): `file` is copied in as it is; without one the part fails with
    // `missingReason` (default: why it cannot be read).
    void setBncScreenFile(const QString &file, const QString &missingReason = QString())
    {
        m_bncScreenFile = file;
        m_bncScreenMissing = missingReason;
    }
    void setVersionTimeScale(double scale) { m_versionTimeScale = scale; }
    // Reads `parts` of boards 1..boardCount into `folder` (which must exist); of `boards` only
    // when given (the screen part, which covers all cards, still reads every card).
    void start(const QString &folder, int boardCount, const QStringList &parts, const QList<int> &boards = {});
    // The files read and the parts that failed; date, link and program are the caller's.
    const WallManifest &manifest() const { return m_manifest; }

signals:
    void progress(const QString &text);
    void finished(bool allRead);

private:
    struct Step
    {
        QString part;
        int board = 0;
    };
    void next();
    void writePackages();
    void stepDone(const QString &error, const QStringList &frames = {});
    void readVersions(const Step &step);
    void keepBncScreen();
    bool write(const QString &rel, const QByteArray &bytes, QString *error);

    CommandEngine *m_engine;
    QPointer<ControllerLink> m_versionLink;
    VersionReader *m_versions = nullptr;
    int m_productType = 0;
    QString m_bncScreenFile;
    QString m_bncScreenMissing;
    double m_versionTimeScale = 1.0;
    QString m_folder;
    QList<Step> m_steps;
    Step m_current;
    WallManifest m_manifest;
    int m_savedSelection = 0;
    QSet<int> m_fixedGamma;
    std::function<void(std::function<void(bool)>)> m_reconnect; // boards whose adjustment read says a fixed gamma is in use
};
