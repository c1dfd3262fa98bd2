/*
 * Saves over an existing file in a folder made read-only, running the save as another user, and
 * checks that each save reports failure with a message, leaves the earlier bytes untouched and
 * leaves no other file in the folder. Each data row wraps one save or append in a Writer, which
 * receives the target and a readable source file. The folder's write permission is restored right
 * after the write so that the temporary folder can be removed.
 */
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "adjust/GammaFile.h"
#include "calibration/CoefficientFile.h"
#include "cardconfig/BasicTrace.h"
#include "cardconfig/RcfgFile.h"
#include "maker/Utility.h"
#include "support/EffectiveUser.h"

namespace {

struct SaveResult
{
    bool ok = false;
    QString error;
};

// A writer saves over `target`; `source` is a readable file some writers copy from.
using Writer = std::function<SaveResult(const QString &target, const QString &source)>;

// The target starts with these bytes, and they must read back unchanged after the failed save.
const QByteArray kPrevious = "[CfgType]\nCfgType=BoardCardCfg\n; the user's earlier file\n";

} // namespace
// Needed for Writer to serve as a QTest data column.
Q_DECLARE_METATYPE(Writer)

class tst_SafeSaves : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readOnlyFolderKeepsPreviousFile_data();
    void readOnlyFolderKeepsPreviousFile();

private:
    QTemporaryDir m_dir;
};

void tst_SafeSaves::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // Others need to pass through the folder to reach the files when the writer runs as another
    // user.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther | QFile::ReadOther);
}

void tst_SafeSaves::readOnlyFolderKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Writer>("writer");

    QTest::newRow("rcfg save") << "screen.rcfg" << Writer([](const QString &target, const QString &) {
        SaveResult r;
        r.ok = RcfgFile::save(CardConfigModel(), target, &r.error);
        return r;
    });
    QTest::newRow("gamdat save") << "curve.gamdat" << Writer([](const QString &target, const QString &) {
        SaveResult r;
        r.ok = GammaFile::save(GammaFile::Content(), target, &r.error);
        return r;
    });
    QTest::newRow("file copy, overwrite") << "firmware.bin" << Writer([](const QString &target, const QString &source) {
        Utility u;
        SaveResult r;
        // The third argument asks to overwrite, so the copy must fail on the folder's permissions,
        // not on the target already existing.
        r.ok = u.copyFileToPath(source, target, true);
        r.error = u.errorString();
        return r;
    });
    // The coefficients read back, and the log of sent blocks: old lines and new go out together.
    QTest::newRow("coefficient append") << "readAdjustCoef.txt" << Writer([](const QString &target, const QString &) {
        SaveResult r;
        r.ok = CoefficientFile::append(target, {QStringLiteral("a1a2")}, &r.error);
        return r;
    });
    QTest::newRow("trace append") << BasicTrace::fileName() << Writer([](const QString &target, const QString &) {
        CardMessage message;
        SaveResult r;
        r.ok = BasicTrace::append({QStringLiteral("55aa0002")}, target, &message);
        r.error = message.text;
        return r;
    });
}

void tst_SafeSaves::readOnlyFolderKeepsPreviousFile()
{
    QFETCH(QString, fileName);
    QFETCH(Writer, writer);

    // One folder per row, named from the data tag with spaces made underscores, for example "rcfg
    // save" becomes "rcfg_save".
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QLatin1Char('/') + fileName;
    const QString source = m_dir.filePath(QStringLiteral("source.bin"));
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kPrevious);
        QFile s(source);
        QVERIFY(s.open(QIODevice::WriteOnly));
        // A 100000-byte source, read only by the copy writer.
        s.write(QByteArray(100000, 'x'));
    }
    // Made readable by others, since the writer runs as another user.
    QFile::setPermissions(source, QFile::permissions(source) | QFile::ReadOther);
    // Owner and others keep read and traverse rights only; no one keeps write permission.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));

    SaveResult r;
    {
        EffectiveUser nobody;
        r = writer(target, source);
    }
    // Restored before any assertion, so a failing check still leaves a folder the temporary folder
    // can remove.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);

    QVERIFY2(!r.ok, "a save into a read-only folder was reported as done");
    QVERIFY2(!r.error.trimmed().isEmpty(), "the failure has no message");
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The content must be byte for byte the earlier file, and the folder listing after it must
    // hold only that one name.
    QCOMPARE(f.readAll(), kPrevious);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
}

QTEST_GUILESS_MAIN(tst_SafeSaves)
#include "tst_SafeSaves.moc"
