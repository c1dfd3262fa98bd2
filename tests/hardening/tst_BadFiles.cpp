/*
 * Feeds bad input to each of the file loaders and checks that each one refuses it with a message
 * and leaves the state it loads into as it was. Each loader is wrapped in a function that seeds
 * its target with recognisable earlier values, calls the loader and reports an Outcome. loaders()
 * lists these wrappers with the file name and fixture folder each needs, and the data functions
 * refer to a wrapper by its position in that list. Fixture rows come from per-loader folders under
 * the KRM_TEST_DATA tree. Generic rows, rcfg files that load apart from their registers, and files
 * at the coefficient size limits are made or read separately. initTestCase must run first, because
 * it sets the data path and the temporary folder that every other test uses.
 */
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "cardconfig/BoardInfo.h"
#include "cardconfig/PointWalkFile.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/GammaFile.h"
#include "calibration/AdjustSwitchFile.h"
#include "calibration/CoefficientDatabase.h"
#include "calibration/CoefficientFile.h"
#include "calibration/PositionTable.h"
#include "cardconfig/FactoryFileType.h"
#include "cardconfig/PackageSender.h"
#include "cardconfig/ProductList.h"
#include "cardconfig/RcfgFile.h"
#include "maker/DeviceHostFile.h"
#include "screen/ConnectionFile.h"
#include "support/EffectiveUser.h"
#include "upgrade/FirmwareFile.h"
#include "wall/WallManifest.h"

namespace {

// What one loader made of one file: whether it took it, what it said, whether the state it
// loads into is still the previous one.
struct Outcome
{
    // True only when the loader reported success; every test here expects false, except the rows
    // of coefficientLimits marked as accepted.
    bool accepted = false;
    QString message;
    // Each wrapper computes this itself, usually by comparing its target against the copy taken
    // before the call.
    bool stateKept = false;
};

using Loader = std::function<Outcome(const QString &path)>;

// Two fields are set away from their defaults, so a loader that resets the model to defaults on
// failure makes operator== fail and is caught.
CardConfigModel configuredModel()
{
    CardConfigModel m;
    m.productHdmi[0] = QStringLiteral("之前的产品");
    m.basic.connectIcAmount = 7;
    return m;
}

Outcome loadRcfg(const QString &path)
{
    const CardConfigModel before = configuredModel();
    CardConfigModel model = before;
    // The loader writes straight into model; model == before below is what shows whether it
    // touched the model despite failing.
    const RcfgFile::LoadResult r = RcfgFile::load(path, model);
    QStringList texts;
    // Every message text is joined with newlines, so one non-empty message is enough for the
    // fixtures check.
    for (const CardMessage &m : r.messages)
        texts << m.text;
    return {r.ok, texts.join(QLatin1Char('\n')), model == before};
}

Outcome loadProductCfg(const QString &path)
{
    const QStringList before{QStringLiteral("P3.9"), QStringLiteral("P4.8")};
    QStringList names = before;
    CardMessage message;
    // The message is an out-parameter, and only its text is reported.
    const bool ok = ProductList::load(path, names, &message);
    return {ok, message.text, names == before};
}

Outcome loadServerCfg(const QString &path)
{
    DeviceHostFile file;
    // A fresh object is used, so there is no earlier state to compare against, unlike the other
    // wrappers.
    const bool ok = file.load(path);
    // Nothing is kept from an earlier load; what must hold is the safe default address when
    // the file names no valid one.
    const bool kept = file.addressValid() || file.address() == QHostAddress(QHostAddress::LocalHost);
    return {ok, file.errorString(), kept};
}

Outcome loadFirmware(const QString &path)
{
    // The buffer starts non-empty so that the check below can tell whether read() cleared it.
    QByteArray bytes("previous");
    QString error;
    const bool ok = FirmwareFile::read(path, &bytes, &error);
    // For firmware, "kept" means the reverse of the other loaders: a refused read must leave the
    // buffer empty rather than holding "previous".
    return {ok, error, !ok && bytes.isEmpty()};
}

Outcome loadConnectionFile(const QString &path)
{
    ConnectionFile::Content before;
    before.screen.columns = 7;
    before.cells = {QPoint(1, 2)};
    ConnectionFile::Content content = before;
    QString error;
    const bool ok = ConnectionFile::load(path, &content, &error);
    // Only screen and cells are compared, not the whole Content.
    return {ok, error, content.screen == before.screen && content.cells == before.cells};
}

Outcome loadGammaFile(const QString &path)
{
    GammaFile::Content before;
    before.productName = QStringLiteral("之前的产品");
    // A table entry is set as well as the name, so a loader that only clears the table still
    // changes the content.
    before.table.set(1, 64);
    GammaFile::Content content = before;
    QString error;
    const bool ok = GammaFile::load(path, &content, &error);
    return {ok, error, content == before};
}

Outcome loadDisplayAdjustFile(const QString &path)
{
    DisplayAdjustFile::Content before;
    before.productName = QStringLiteral("之前的产品");
    before.model.brightness = 17;
    before.model.gainRed = 5;
    DisplayAdjustFile::Content content = before;
    QString error;
    const bool ok = DisplayAdjustFile::load(path, &content, &error);
    // Both the whole content and its model are compared.
    return {ok, error, content == before && content.model == before.model};
}

Outcome loadCoefficientFile(const QString &path)
{
    const QStringList before{QStringLiteral("a1a2")};
    QStringList blocks = before;
    QString error;
    const bool ok = CoefficientFile::load(path, &blocks, &error);
    return {ok, error, blocks == before};
}

// As an upload reads it: open, list the cabinets, take the blocks of every one listed.
Outcome loadCoefficientDatabase(const QString &path)
{
    const QStringList before{QStringLiteral("a1a2")};
    QStringList blocks = before;
    QString error;
    CoefficientDatabase db;
    QList<CoefficientDatabase::Cabinet> cabinets;
    // && short-circuits, so cabinets are listed only if open succeeded, and the loop stops at the
    // first cabinet whose blocks fail. A failure at any step makes ok false.
    bool ok = db.open(path, &error) && db.cabinets(&cabinets, &error);
    for (int i = 0; ok && i < cabinets.size(); ++i)
        ok = db.blocks(cabinets.at(i).id, &blocks, &error);
    return {ok, error, blocks == before};
}

Outcome loadPositionTable(const QString &path)
{
    const QVector<quint16> before{7};
    QVector<quint16> entries = before;
    QString error;
    const bool ok = PositionTable::load(path, &entries, &error);
    return {ok, error, entries == before};
}

Outcome loadBoardInfo(const QString &path)
{
    BoardInfo before;
    before.name = QStringLiteral("之前的灯板");
    BoardInfo info = before;
    QString error;
    const bool ok = BoardInfoFile::load(path, &info, &error);
    return {ok, error, info == before};
}

Outcome loadPointWalkFile(const QString &path)
{
    PointWalkTables before;
    before.firstPointPos = 9;
    PointWalkTables tables = before;
    QString error;
    const bool ok = PointWalkFile::load(path, &tables, &error);
    return {ok, error, tables == before};
}

Outcome detectFactoryType(const QString &path)
{
    const FactoryFileType::Kind kind = FactoryFileType::detect(path);
    const bool known = kind != FactoryFileType::Kind::Unknown;
    // Detection loads nothing, so stateKept is always true. Acceptance just means any kind other
    // than Unknown was detected.
    return {known, known ? QString() : FactoryFileType::typeErrorText(), true};
}

// As the factory tab and the data package page send it: the package and every component.
Outcome loadParameterPackage(const QString &path)
{
    // The parts list starts with one marker part. Kept means exactly that one part, with its
    // frames unchanged, is still there after a refused build.
    PackageSender::Part marker;
    marker.frames = QStringList{QStringLiteral("before")};
    QList<PackageSender::Part> parts{marker};
    QString error;
    const bool ok = PackageSender::build(path, PackageSender::Options(), &parts, &error);
    return {ok, error, parts.size() == 1 && parts.first().frames == marker.frames};
}

Outcome loadAdjustSwitchFile(const QString &path)
{
    const AdjustSwitchFile::Content before{true, false};
    AdjustSwitchFile::Content content = before;
    QString error;
    const bool ok = AdjustSwitchFile::load(path, &content, &error);
    return {ok, error, content == before};
}

// A manifest is found by its folder: a fixture goes into a folder of its own under the name
// the folder's manifest has.
Outcome loadWallManifest(const QString &path)
{
    // If the input already has the manifest's file name, its own folder is loaded. Otherwise it is
    // copied under that name into path + ".folder".
    QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(path).fileName() != WallManifest::fileName()) {
        folder = path + QStringLiteral(".folder");
        // The folder is emptied first, so a copy left by an earlier run of the same fixture cannot
        // be loaded in place of the new one.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile::copy(path, QDir(folder).filePath(WallManifest::fileName()));
    }
    WallManifest before;
    before.boardCount = 7;
    WallManifest manifest = before;
    QString error;
    const bool ok = WallManifest::load(folder, &manifest, &error);
    // Kept requires the seeded board count 7 and no files listed.
    return {ok, error, manifest.boardCount == before.boardCount && manifest.files.isEmpty()};
}

struct LoaderInfo
{
    QString name;
    QString fileName;     // the name a generic bad input is given for this loader
    QString fixtureDir;   // loader-specific fixtures under tests/data/badfiles
    Loader load;
};

QList<LoaderInfo> loaders()
{
    // The order matters: the data functions store a loader's index here, and fixtures() and
    // generic() call loaders() again to look it up. Firmware and factory ini have no fixture
    // folder, so they appear only in the generic rows.
    return {
        {QStringLiteral("rcfg"), QStringLiteral("bad.rcfg"), QStringLiteral("rcfg"), loadRcfg},
        {QStringLiteral("ProductCfg"), QStringLiteral("ProductCfg.ini"), QStringLiteral("ProductCfg"), loadProductCfg},
        {QStringLiteral("ServerCfg"), QStringLiteral("ServerCfg.ini"), QStringLiteral("ServerCfg"), loadServerCfg},
        {QStringLiteral("firmware"), QStringLiteral("program.bin"), QString(), loadFirmware},
        {QStringLiteral("StdScreen"), QStringLiteral("screen.ini"), QStringLiteral("StdScreen"), loadConnectionFile},
        {QStringLiteral("gamdat"), QStringLiteral("table.gamdat"), QStringLiteral("gamdat"), loadGammaFile},
        {QStringLiteral("DisplayAdjust"), QStringLiteral("adjust.ini"), QStringLiteral("DisplayAdjust"),
         loadDisplayAdjustFile},
        {QStringLiteral("factory ini"), QStringLiteral("para.ini"), QString(), detectFactoryType},
        {QStringLiteral("coefficients txt"), QStringLiteral("coefficients.txt"), QStringLiteral("coefficients-txt"),
         loadCoefficientFile},
        {QStringLiteral("coefficients db"), QStringLiteral("coefficients.db"), QStringLiteral("coefficients-db"),
         loadCoefficientDatabase},
        {QStringLiteral("position table"), QStringLiteral("table.dat"), QStringLiteral("poscal"), loadPositionTable},
        {QStringLiteral("board module"), QStringLiteral("board.module"), QStringLiteral("module"), loadBoardInfo},
        {QStringLiteral("point walk"), QStringLiteral("PosCal.dat"), QStringLiteral("pointwalk"), loadPointWalkFile},
        {QStringLiteral("parameter package"), QStringLiteral("package.ini"), QStringLiteral("ParaCfg"),
         loadParameterPackage},
        {QStringLiteral("correction switch"), QStringLiteral("switch.ini"), QStringLiteral("AdjustSwitch"),
         loadAdjustSwitchFile},
        {QStringLiteral("wall manifest"), QStringLiteral("manifest.json"), QStringLiteral("manifest"), loadWallManifest},
    };
}

// Inputs every loader must refuse, made in the test because git keeps neither modes nor
// empty folders.
enum class Generic { Missing, Directory, Unreadable, Empty, Binary, Huge };

} // namespace

class tst_BadFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fixtures_data();
    void fixtures();
    void generic_data();
    void generic();
    void partlyLoaded_data();
    void partlyLoaded();
    void coefficientLimits_data();
    void coefficientLimits();

private:
    QString m_data;
    QTemporaryDir m_dir;
};

void tst_BadFiles::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_data = qEnvironmentVariable("KRM_TEST_DATA") + QStringLiteral("/badfiles");
    QVERIFY2(QDir(m_data).exists(), qPrintable(m_data));
    // The folder is opened to others as well, so the loads run under another user in generic() can
    // reach the files inside it.
    QVERIFY(m_dir.isValid());
    // "nobody" must reach the files made below.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther | QFile::ReadOther);
}

void tst_BadFiles::fixtures_data()
{
    QTest::addColumn<int>("loader");
    QTest::addColumn<QString>("path");
    const QList<LoaderInfo> all = loaders();
    int fixtures = 0;
    for (int i = 0; i < all.size(); ++i) {
        // An empty fixtureDir means the loader has no fixture rows.
        if (all.at(i).fixtureDir.isEmpty())
            continue;
        const QDir dir(m_data + QLatin1Char('/') + all.at(i).fixtureDir);
        for (const QFileInfo &f : dir.entryInfoList(QDir::Files, QDir::Name)) {
            QTest::newRow(qPrintable(all.at(i).name + QLatin1Char('/') + f.fileName())) << i << f.filePath();
            ++fixtures;
        }
    }
    // Without this, a wrong or empty data path would produce no rows and pass silently.
    QVERIFY2(fixtures > 0, "no fixtures found");
}

void tst_BadFiles::fixtures()
{
    QFETCH(int, loader);
    QFETCH(QString, path);
    // Loaders look at the file name (ServerCfg.ini, ProductCfg.ini), so the fixture is copied
    // under the name its loader expects when the fixture's own name would not do.
    const LoaderInfo info = loaders().at(loader);
    QString target = path;
    // Fixtures ending in .rcfg are loaded where they lie. Any other fixture is copied as
    // <base>-<loader file name>, so a ProductCfg fixture "short.ini" becomes
    // "short-ProductCfg.ini" in the temporary folder.
    if (!path.endsWith(QLatin1String(".rcfg"))) {
        target = m_dir.filePath(QFileInfo(path).completeBaseName() + QLatin1Char('-') + info.fileName);
        // Removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(target);
        QVERIFY(QFile::copy(path, target));
    }
    const Outcome o = info.load(target);
    QVERIFY2(!o.accepted, qPrintable(QStringLiteral("accepted: ") + path));
    // trimmed() makes a message of only whitespace count as no message.
    QVERIFY2(!o.message.trimmed().isEmpty(), "refused without a message");
    QVERIFY(o.stateKept);
}

void tst_BadFiles::generic_data()
{
    QTest::addColumn<int>("loader");
    QTest::addColumn<int>("kind");
    const QList<LoaderInfo> all = loaders();
    const QList<QPair<Generic, const char *>> kinds{{Generic::Missing, "missing"},
                                                    {Generic::Directory, "directory"},
                                                    {Generic::Unreadable, "unreadable"},
                                                    {Generic::Empty, "empty"},
                                                    {Generic::Binary, "binary"},
                                                    {Generic::Huge, "huge"}};
    // One row per loader and kind, minus the skips below. The row data carries the indexes, not
    // the objects, so the file is made in generic() itself.
    for (int i = 0; i < all.size(); ++i) {
        for (const auto &k : kinds) {
            // Any bytes make a program file; only the file system can make one bad.
            const bool firmware = all.at(i).name == QLatin1String("firmware");
            if (firmware && k.first == Generic::Binary)
                continue;
            // Only program and coefficient files are read whole into memory before anything
            // is checked.
            const bool wholeFile = firmware || all.at(i).name.startsWith(QLatin1String("coefficients"));
            if (!wholeFile && k.first == Generic::Huge)
                continue;
            QTest::newRow(qPrintable(all.at(i).name + QLatin1Char('/') + QLatin1String(k.second)))
                << i << int(k.first);
        }
    }
}

void tst_BadFiles::generic()
{
    QFETCH(int, loader);
    QFETCH(int, kind);
    const LoaderInfo info = loaders().at(loader);
    // Each row gets its own folder, for example "generic-3-2" for loader 3 with kind 2
    // (Unreadable), so rows never see each other's files.
    const QString folder = m_dir.filePath(QStringLiteral("generic-%1-%2").arg(loader).arg(kind));
    QVERIFY(QDir().mkpath(folder));
    // As in initTestCase, others need to reach the folder for the load made as another user.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ExeOther | QFile::ReadOther);
    const QString path = folder + QLatin1Char('/') + info.fileName;
    switch (Generic(kind)) {
    // Nothing is created, so the loader is handed a path that does not exist.
    case Generic::Missing:
        break;
    case Generic::Directory:
        // The expected file name is taken by a folder.
        QVERIFY(QDir().mkpath(path));
        break;
    case Generic::Unreadable:
    case Generic::Empty:
    case Generic::Binary:
    case Generic::Huge: {
        QFile f(path);
        // Empty, Huge and Unreadable start from this file; Empty is left with zero bytes.
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (Generic(kind) == Generic::Binary) {
            QByteArray junk;
            // 4096 bytes from a fixed formula, so every run gives the same content.
            for (int i = 0; i < 4096; ++i)
                junk.append(char((i * 7919 + 13) & 0xFF));
            f.write(junk);
        } else if (Generic(kind) == Generic::Unreadable) {
            // The unreadable file has content, so a refusal cannot come from emptiness, only from
            // the lost permissions set below.
            f.write("[CfgType]\nCfgType=BoardCardCfg\n[Server]\nIPAddress=127.0.0.1\nPortNum=5200\n"
                    "[Product]\nProductList=A\n");
        }
        f.close();
        // Sparse: 5 GB on paper, nothing on disk; more than the 32-bit size field can carry.
        if (Generic(kind) == Generic::Huge)
            QVERIFY(f.resize(5LL * 1024 * 1024 * 1024));
        // Every permission bit is cleared after the write, since the file could not be written
        // once the owner has lost write permission.
        if (Generic(kind) == Generic::Unreadable)
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        break;
    }
    }
    Outcome o;
    {
        // Only the load runs while the EffectiveUser object lives; the assertions below run after
        // it is destroyed.
        EffectiveUser nobody;
        o = info.load(path);
    }
    QVERIFY2(!o.accepted, "accepted");
    QVERIFY2(!o.message.trimmed().isEmpty(), "refused without a message");
    QVERIFY(o.stateKept);
}

void tst_BadFiles::partlyLoaded_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(m_data + QStringLiteral("/rcfg-partial"));
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(f.fileName())) << f.filePath();
}

// Configuration files whose driver registers are unusable: the rest loads, the registers stay
// as they were, and the user is told.
void tst_BadFiles::partlyLoaded()
{
    // Unlike the fixtures, these files must be accepted.
    QFETCH(QString, path);
    const CardConfigModel before = configuredModel();
    CardConfigModel model = before;
    const RcfgFile::LoadResult r = RcfgFile::load(path, model);
    QVERIFY(r.ok);
    // Exactly one message, which starts with the rcfg file-error text.
    QCOMPARE(r.messages.size(), 1);
    QVERIFY2(r.messages.first().text.startsWith(RcfgFile::fileErrorText()), qPrintable(r.messages.first().text));
    // The registers must equal the seeded model's, while the model as a whole must differ, showing
    // the rest of the file was loaded.
    QCOMPARE(model.registers, before.registers);
    QVERIFY(model != before);
}

void tst_BadFiles::coefficientLimits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("accepted");
    // One frame carries at most 65535 bytes, and the line count + 1 must fit four hex digits.
    QTest::newRow("txt, a line of 65536 bytes") << "txt" << 2 << 65536 << false;
    // 65535 bytes is the largest block that fits one frame, so it loads; one byte more is refused.
    QTest::newRow("txt, a line of 65535 bytes") << "txt" << 2 << 65535 << true;
    // 65535 lines + 1 = 65536, which needs five hex digits because FFFF is 65535, so 65534 lines
    // is the most that loads.
    QTest::newRow("txt, 65535 lines") << "txt" << 65535 << 1 << false;
    QTest::newRow("txt, 65534 lines") << "txt" << 65534 << 1 << true;
    QTest::newRow("db, a block of 65536 bytes") << "db" << 2 << 65536 << false;
    QTest::newRow("db, 65535 rows") << "db" << 65535 << 1 << false;
    QTest::newRow("db, 65534 rows") << "db" << 65534 << 1 << true;
    // Sparse, nothing on disk: more than one byte array holds. Read whole it came back empty
    // and was called an empty file.
    QTest::newRow("txt, 3 GB") << "sparse" << 0 << 0 << false;
}

// Files too large to keep as fixtures, made here: just past the limits, and just inside them.
void tst_BadFiles::coefficientLimits()
{
    // count is the number of lines or rows, bytes is the raw size of the last block, and accepted
    // is the expected result.
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(int, bytes);
    QFETCH(bool, accepted);
    // The extension is the kind itself, so the names end in .txt, .db or .sparse, and each row
    // writes to its own file.
    const QString path = m_dir.filePath(QStringLiteral("limit-%1-%2-%3.%4").arg(kind).arg(count).arg(bytes).arg(kind));
    QFile::remove(path);
    // The long block last, so the message must come from looking at all of them.
    const QByteArray last = QByteArray(bytes, '\x5a').toHex();
    if (kind == QLatin1String("sparse")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 3 × 1024³ = 3221225472 bytes, which is past what one QByteArray can hold.
        QVERIFY(f.resize(3LL * 1024 * 1024 * 1024));
        f.close();
        const Outcome o = loadCoefficientFile(path);
        QVERIFY(!o.accepted);
        // The exact too-large text is required, not just any message.
        QCOMPARE(o.message, QStringLiteral("校正系数文件过大。"));
        QVERIFY(o.stateKept);
        return;
    }
    if (kind == QLatin1String("txt")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // count − 1 short lines of "00" come first, then the long line, giving count lines in all.
        // For example, count 2 gives one "00" line and then the long one.
        for (int i = 1; i < count; ++i)
            f.write("00\r\n");
        f.write(last + "\r\n");
    } else {
        {
            // The named connection keeps this database apart from the default connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("limits"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("create table CabinetCatalog (CabinetName text, CabinetID integer, "
                                          "CabinetPixRows integer, CabinetPixCols integer)")));
            QVERIFY(q.exec(QStringLiteral("insert into CabinetCatalog values ('A', 1, 1, 1)")));
            QVERIFY(q.exec(QStringLiteral("create table CabinetCoefficients (CabinetID integer, RowIndex integer, Block blob)")));
            QVERIFY(db.transaction());
            QVERIFY(q.prepare(QStringLiteral("insert into CabinetCoefficients values (1, ?, ?)")));
            // RowIndex runs from 1 to count for cabinet 1. Only the last row gets the long block;
            // the others hold a single zero byte.
            for (int i = 1; i <= count; ++i) {
                q.addBindValue(i);
                q.addBindValue(i == count ? QByteArray::fromHex(last) : QByteArray(1, '\0'));
                QVERIFY(q.exec());
            }
            QVERIFY(db.commit());
            db.close();
        }
        // This runs only after the inner scope has destroyed db and q, because Qt warns when a
        // connection that is still in use is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("limits"));
    }
    // Both kinds go through the same wrappers as the other tests, so stateKept means the same
    // thing here.
    const Outcome o = kind == QLatin1String("txt") ? loadCoefficientFile(path) : loadCoefficientDatabase(path);
    QCOMPARE(o.accepted, accepted);
    if (!accepted) {
        QVERIFY2(!o.message.trimmed().isEmpty(), "refused without a message");
        QVERIFY(o.stateKept);
    }
}

QTEST_GUILESS_MAIN(tst_BadFiles)
#include "tst_BadFiles.moc"
