/*
 * Checks that a Command's frame text is its fields joined in a fixed order and that each setter
 * changes only its own field. Also checks that AckNames maps status numbers to names through Qt
 * translation. Each test builds its own Command, so no state passes between tests, and the
 * translation test keeps its translator installed only around two lookups.
 */
#include <QtTest>

#include "protocol/AckNames.h"
#include "protocol/Command.h"

namespace {
// Stands in for a compiled catalogue: proves the names go through translation.
class UpperCaseTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Any other context gets a null string, which Qt takes as no translation, so only AckNames
        // lookups are changed.
        if (QLatin1String(context) != QLatin1String("AckNames"))
            return QString();
        // Prefixing instead of replacing keeps the source name visible, so status 17 comes back as
        // EN:ACK_PARAMETER_ERR.
        return QStringLiteral("EN:") + QLatin1String(sourceText);
    }
    bool isEmpty() const override { return false; }
};
} // namespace

class tst_Command : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaults();
    void connectionTestFrame();
    void ackNames_data();
    void ackNames();
    void ackNamesAreTranslated();
};

void tst_Command::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so nothing this run writes lands in the
    // user's real folders.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Command::defaults()
{
    const Command c;
    // Default fields in order are head 55aa, status 00, code 0000, source fe, board 01, reserved
    // 00, destinations ff and ffff, direction 01, reserved 00, address 00000000, length 0100 and
    // data 00. No checksum is appended.
    QCOMPARE(c.frameText(), QStringLiteral("55aa000000fe0100ffffff01000000000001" "0000"));
    QCOMPARE(c.getHead(), QStringLiteral("55aa"));
    QCOMPARE(c.getStatus(), QStringLiteral("00"));
    QCOMPARE(c.getCode(), QStringLiteral("0000"));
    QCOMPARE(c.getSource(), QStringLiteral("fe"));
    QCOMPARE(c.getBoard(), QStringLiteral("01"));
    QCOMPARE(c.getReserved1(), QStringLiteral("00"));
    QCOMPARE(c.getDestAddr1(), QStringLiteral("ff"));
    QCOMPARE(c.getDestAddr2(), QStringLiteral("ffff"));
    QCOMPARE(c.getDirection(), QStringLiteral("01"));
    QCOMPARE(c.getReserved2(), QStringLiteral("00"));
    QCOMPARE(c.getAddress(), QStringLiteral("00000000"));
    QCOMPARE(c.getLength(), QStringLiteral("0100"));
    QCOMPARE(c.getData(), QStringLiteral("00"));
}

// Every setter lands in its own place: the frame is rebuilt field by field.
void tst_Command::connectionTestFrame()
{
    Command c;
    c.setHead(QStringLiteral("55aa"));
    c.setStatus(QStringLiteral("00"));
    c.setCode(QStringLiteral("0100"));
    c.setSource(QStringLiteral("fe"));
    c.setBoard(QStringLiteral("01"));
    c.setReserved1(QStringLiteral("00"));
    c.setDestAddr1(QStringLiteral("00"));
    c.setDestAddr2(QStringLiteral("0000"));
    c.setDirection(QStringLiteral("01"));
    c.setReserved2(QStringLiteral("00"));
    c.setAddress(QStringLiteral("00000000"));
    c.setLength(QStringLiteral("0100"));
    c.setData(QStringLiteral("00"));
    // Code 0100 and the zeroed destination fields are the only differences from the defaults, and
    // each shows up in its own place.
    QCOMPARE(c.frameText(), QStringLiteral("55aa000100fe0100000000010000000000010000"));

    // A register write as the pages build it: code, direction, address, length, data only.
    Command w;
    w.setCode(QStringLiteral("1d04"));
    w.setDirection(QStringLiteral("01"));
    w.setAddress(QStringLiteral("65000000"));
    w.setLength(QStringLiteral("0200"));
    w.setData(QStringLiteral("3412"));
    // Fields that were not set keep their defaults, so board 01 and destinations ff ffff still sit
    // between the new code and the direction.
    QCOMPARE(w.frameText(), QStringLiteral("55aa001d04fe0100ffffff0100650000000200" "3412"));
    QCOMPARE(w.getBoard(), QStringLiteral("01"));
}

void tst_Command::ackNames_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "ACK_SUCCEED";
    QTest::newRow("5") << 5 << "ACK_DATA_LEN_ERROR";
    QTest::newRow("7") << 7 << "ACK_FLASH_ADRR_RUNOVER";
    QTest::newRow("22") << 22 << "ACK_UPDATA_PACKAGE_ERROR";
    // 26 is the highest defined status; 27, 255 and -1 all fall to the same placeholder.
    QTest::newRow("26 last") << 26 << "ACK_CHECK_LEDFLASH_ERROR";
    QTest::newRow("27 first undefined") << 27 << "(NO DEFINITION)";
    QTest::newRow("255") << 255 << "(NO DEFINITION)";
    QTest::newRow("negative") << -1 << "(NO DEFINITION)";
}

void tst_Command::ackNames()
{
    QFETCH(int, status);
    QFETCH(QString, name);
    QCOMPARE(AckNames::name(status), name);
}

void tst_Command::ackNamesAreTranslated()
{
    UpperCaseTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString name = AckNames::name(17);
    const QString undefined = AckNames::name(30);
    // Removal comes before any QCOMPARE, because a failing comparison returns from the test and
    // would leave the translator installed for the tests after it.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(name, QStringLiteral("EN:ACK_PARAMETER_ERR"));
    // The placeholder for an undefined status also goes through translation.
    QCOMPARE(undefined, QStringLiteral("EN:(NO DEFINITION)"));
    // all() must hold exactly kCount names.
    QCOMPARE(AckNames::all().size(), AckNames::kCount);
}

QTEST_GUILESS_MAIN(tst_Command)
#include "tst_Command.moc"
