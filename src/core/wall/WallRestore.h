#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include "WallDiff.h"
#include "WallManifest.h"

class CommandEngine;
class ControllerLink;
class QTemporaryDir;
class WallReader;

// Writing a backup folder back to the wall with the pages' own builders, then reading the
// written parts back and comparing them with the folder.
class WallRestore : public QObject
{
    Q_OBJECT
public:
    struct Step
    {
        QString part;
        int board = 0;          // 0: all boards (the screen connection names each card itself)
        QStringList frames;
        QStringList warnings;   // what the builders left out, to show before writing
    };

    // Checks the manifest against the folder and builds every frame list; nothing is sent.
    // False with the reason (each changed or missing file named) when the folder cannot be restored.
    static bool plan(const QString &folder, const QStringList &parts, int productType, QList<Step> *steps,
                     WallManifest *manifest, QString *error);
    // A line per step for the question before writing.
    static QStringList describe(const QList<Step> &steps);

    WallRestore(CommandEngine *engine, ControllerLink *versionLink, QObject *parent = nullptr);
    ~WallRestore() override;

    void setProductType(int productType) { m_productType = productType; }
    // Sends each step, then reads the restored parts back and compares them with `folder`.
    void start(const QString &folder, const QList<Step> &steps, int boardCount);
    const QList<WallDiff::Difference> &differences() const { return m_differences; }
    // The parts written that the read back cannot check (a BNC wall's screen connection).
    const QStringList &unverified() const { return m_unverified; }

signals:
    void progress(const QString &text);
    // ok: every step went through and the read back matches the folder.
    void finished(bool ok, const QString &error);

private:
    void sendNext();
    void verify();

    CommandEngine *m_engine;
    ControllerLink *m_versionLink;
    int m_productType = 0;
    QString m_folder;
    QList<Step> m_steps;
    QStringList m_parts;
    QStringList m_unverified;
    int m_boardCount = 0;
    int m_savedSelection = 0;
    QTemporaryDir *m_readDir = nullptr;
    WallReader *m_reader = nullptr;
    QList<WallDiff::Difference> m_differences;
    bool m_first = false; // the next step is the restore's first list
};
