#include <QtTest>
#include <QtWidgets>

#include "cardconfig/DriverRegisters.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/XSPPZForm.h"
#include "common/KrmsimProcess.h"
#include "support/Journey.h"

// The module page of position calibration, reached from the calibration page: one click on
// "模块配置" writes the module's layout through the configuration registers and then, as a
// list of its own, the chip's twelve setup bytes "7000".."7b00" from the driver registers the
// configuration page holds.
class tst_ModuleJourney : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_journey.stop(); }
    void modulePageWritesLayoutAndDriverBytes();

private:
    Journey m_journey;
};

void tst_ModuleJourney::initTestCase()
{
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMSIM or KRMCTL is not set (ctest sets them)");
    QVERIFY2(m_journey.start(), qPrintable(m_journey.errorString()));
    QVERIFY2(m_journey.startTexts().isEmpty(), qPrintable(m_journey.startTexts().join('\n')));
}

void tst_ModuleJourney::modulePageWritesLayoutAndDriverBytes()
{
    Journey &j = m_journey;
    const int mbi5153 = ParamChoices::moduleChips().indexOf(QStringLiteral("MBI5153"));
    const int mbi5153Config = ParamChoices::moduleChips2().indexOf(QStringLiteral("MBI5153"));
    QVERIFY(mbi5153 > 0 && mbi5153Config > 0);

    // The configuration page keeps MBI5153 registers; its scan puts the page bits into them.
    auto *config = qobject_cast<XSPPZForm *>(j.openPage(MainWindow::Page::DisplayConfig));
    QVERIFY2(config, qPrintable(j.errorString()));
    QVERIFY2(j.choose("comboBox_moduleChip_2", mbi5153Config) && j.choose("comboBox_scan_2", 7),
             qPrintable(j.errorString()));
    const DriverRegisters registers = config->model().registers;
    QString bytes; // R1H R1L G1H G1L B1H B1L R2H ... B2L
    for (int i = 0; i < 6; ++i)
        bytes += registers.mbi5153.value(i).toLower();
    QCOMPARE(bytes.size(), 24);
    QVERIFY2(bytes != QString(24, QLatin1Char('0')), "the configuration's MBI5153 registers are all zero");

    QVERIFY2(j.openPage(MainWindow::Page::Calibration), qPrintable(j.errorString()));
    QVERIFY2(j.click("BtnPosCal") && j.chooseTab("tab_Module"), qPrintable(j.errorString()));
    QVERIFY2(j.choose("comboBox_moduleChip", mbi5153) && j.choose("comboBox_scan", 7) && j.choose("comboBox_decode", 1)
                 && j.choose("comboBox_OEPolarity", 1) && j.type("spinBox_DataGroups", "4")
                 && j.type("spinBox_ChipsPerGroup", "16") && j.type("spinBox_XPoints", "80")
                 && j.type("spinBox_YPoints", "40") && j.check("radioButton_D2U"),
             qPrintable(j.errorString()));
    QVERIFY2(j.click("pushButton_ModuleConfig"), qPrintable(j.errorString()));

    // Values as the cards hold them: list positions, decoding, scan and direction one up.
    const Journey::WallValues layout{
        {"cardRegisters/values/moduleChip", mbi5153}, {"cardRegisters/values/oePolarity", 1},
        {"cardRegisters/values/chipAmount", 16},      {"cardRegisters/values/totalDataGroups", 4},
        {"cardRegisters/values/moduleWidth", 80},     {"cardRegisters/values/moduleHeight", 40},
        {"cardRegisters/values/decoding", 2},         {"cardRegisters/values/scan", 8},
        {"cardRegisters/values/direction", 4}};
    Journey::WallValues driver;
    for (int i = 0; i < 12; ++i) {
        const QString code = QStringLiteral("%1").arg(0x70 + i, 2, 16, QLatin1Char('0')) + QStringLiteral("00");
        const QString reg = QStringLiteral("%1").arg(0x59 + i, 2, 16, QLatin1Char('0'));
        driver << qMakePair(QStringLiteral("driverIc/%1/%2").arg(code, reg), QJsonValue(bytes.mid(2 * i, 2)));
    }
    for (int board : {1, 2}) {
        QVERIFY2(j.waitForWallValues(board, layout), qPrintable(j.wallText(board, Journey::paths(layout))));
        QVERIFY2(j.waitForWallValues(board, driver), qPrintable(j.wallText(board, Journey::paths(driver))));
    }
    QVERIFY2(j.dialogs().texts().isEmpty(), qPrintable(j.dialogs().texts().join('\n')));
}

QTEST_MAIN(tst_ModuleJourney)
#include "tst_ModuleJourney.moc"
