/*
 * Checks that DeviceHostFile reads IPAddress and PortNum from the Server group of an INI file, and
 * how it falls back on each kind of bad input. For each row of load_data, load writes the row's
 * bytes to a file of its own and calls load. It then compares the result, the address, whether the
 * address is valid, the port state, the port and the error text. A bad address keeps the loopback
 * default while the port is still read on its own; a bad or missing port leaves port 0.
 * missingFile covers an absent path and a folder standing where the file should be.
 */
#include <QtTest>

#include "maker/DeviceHostFile.h"

class tst_DeviceHostFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void load_data();
    void load();
    void missingFile();

private:
    // Holds every file the rows write; initTestCase stops the run if the folder could not be
    // created.
    QTemporaryDir m_dir;
    // Counts rows so each gets its own folder (case1, case2 and so on), each holding a file named
    // ServerCfg.ini.
    int m_fileCount = 0;
};

void tst_DeviceHostFile::initTestCase()
{
    // Points QStandardPaths at test locations, so the tests do not use the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

using PortState = DeviceHostFile::PortState;

void tst_DeviceHostFile::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("addressValid");
    QTest::addColumn<int>("portState");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("error");

    // Port states are compared as ints because the data column holds int, not the enum type.
    const int ok = int(PortState::Ok), missing = int(PortState::Missing), invalid = int(PortState::Invalid);
    QTest::newRow("good") << QByteArray("[Server]\nIPAddress=192.168.1.10\nPortNum=5200\n") << true
                          << "192.168.1.10" << true << ok << 5200 << "";
    QTest::newRow("blanks around values") << QByteArray("[Server]\nIPAddress = 10.0.0.2 \nPortNum = 6000 \n")
                                          << true << "10.0.0.2" << true << ok << 6000 << "";
    QTest::newRow("ipv6") << QByteArray("[Server]\nIPAddress=fe80::1\nPortNum=5200\n") << true << "fe80::1"
                          << true << ok << 5200 << "";
    // With no PortNum at all, the state is Missing, the port is 0 and the error names the key as
    // Server/PortNum.
    QTest::newRow("port missing: no built-in default")
        << QByteArray("[Server]\nIPAddress=192.168.1.10\n") << false << "192.168.1.10" << true << missing << 0
        << "Server/PortNum";
    // 0 and 65536 are both rejected, and so is 52OO, which has the letter O in place of zeros;
    // each gives Invalid and port 0, and the error quotes the raw value.
    QTest::newRow("port zero") << QByteArray("[Server]\nIPAddress=192.168.1.10\nPortNum=0\n") << false
                               << "192.168.1.10" << true << invalid << 0 << "0";
    QTest::newRow("port too large") << QByteArray("[Server]\nIPAddress=192.168.1.10\nPortNum=65536\n") << false
                                    << "192.168.1.10" << true << invalid << 0 << "65536";
    QTest::newRow("port not a number") << QByteArray("[Server]\nIPAddress=192.168.1.10\nPortNum=52OO\n")
                                       << false << "192.168.1.10" << true << invalid << 0 << "52OO";
    // A bad address must not open the server to someone else: the loopback default stays.
    QTest::newRow("address malformed") << QByteArray("[Server]\nIPAddress=192.168.1.300\nPortNum=5200\n")
                                       << false << "127.0.0.1" << false << ok << 5200 << "192.168.1.300";
    QTest::newRow("host name instead of address")
        << QByteArray("[Server]\nIPAddress=controller.local\nPortNum=5200\n") << false << "127.0.0.1" << false
        << ok << 5200 << "controller.local";
    QTest::newRow("address list") << QByteArray("[Server]\nIPAddress=10.0.0.1,10.0.0.2\nPortNum=5200\n")
                                  << false << "127.0.0.1" << false << ok << 5200 << "10.0.0.1,10.0.0.2";
    QTest::newRow("address missing") << QByteArray("[Server]\nPortNum=5200\n") << false << "127.0.0.1" << false
                                     << ok << 5200 << "Server/IPAddress";
    // With the keys under [Client], neither key is found: the address falls back and the port is
    // Missing. The error is only checked for Server/IPAddress.
    QTest::newRow("keys in another group") << QByteArray("[Client]\nIPAddress=10.0.0.1\nPortNum=5200\n")
                                           << false << "127.0.0.1" << false << missing << 0
                                           << "Server/IPAddress";
    // An empty file is still found but has no keys; the error only has to contain Server/PortNum,
    // whatever else it lists.
    QTest::newRow("empty file") << QByteArray() << false << "127.0.0.1" << false << missing << 0 << "Server/PortNum";
    QTest::newRow("chinese comment line") << QByteArray("; 设备主机\n[Server]\nIPAddress=10.1.1.1\nPortNum=5200\n")
                                          << true << "10.1.1.1" << true << ok << 5200 << "";
}

void tst_DeviceHostFile::load()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(QString, address);
    QFETCH(bool, addressValid);
    QFETCH(int, portState);
    QFETCH(int, port);
    QFETCH(QString, error);

    // A fresh file per row: QSettings caches parsed files by name within the process.
    const QString path = m_dir.filePath(QStringLiteral("case%1/ServerCfg.ini").arg(++m_fileCount));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    DeviceHostFile file;
    QCOMPARE(file.load(path), ok);
    // Every row writes a real file, so found() is true even when load returns false.
    QVERIFY(file.found());
    QCOMPARE(file.address(), QHostAddress(address));
    QCOMPARE(file.addressValid(), addressValid);
    QCOMPARE(int(file.portState()), portState);
    QCOMPARE(int(file.port()), port);
    // An empty expected error means the message must be empty; otherwise it only has to contain
    // the expected key or value, so the rest of the wording may change.
    if (error.isEmpty())
        QVERIFY2(file.errorString().isEmpty(), qPrintable(file.errorString()));
    else
        QVERIFY2(file.errorString().contains(error), qPrintable(file.errorString()));
}

void tst_DeviceHostFile::missingFile()
{
    DeviceHostFile file;
    QVERIFY(!file.load(m_dir.filePath(QStringLiteral("absent/ServerCfg.ini"))));
    QVERIFY(!file.found());
    // Without a file the defaults are loopback and Missing, the same as in the failing rows.
    QCOMPARE(file.address(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(file.portState(), PortState::Missing);
    QCOMPARE(file.errorString(), QStringLiteral("设备主机配置文件不存在！"));
    // defaultPath is only checked for its file name, not its folder.
    QCOMPARE(QFileInfo(DeviceHostFile::defaultPath()).fileName(), QStringLiteral("ServerCfg.ini"));

    // A folder of that name is not a file either.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("dir/ServerCfg.ini")));
    QVERIFY(!file.load(m_dir.filePath(QStringLiteral("dir/ServerCfg.ini"))));
    QVERIFY(!file.found());
}

QTEST_GUILESS_MAIN(tst_DeviceHostFile)
#include "tst_DeviceHostFile.moc"
