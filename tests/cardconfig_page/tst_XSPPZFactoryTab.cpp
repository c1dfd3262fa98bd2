/*
 * Drives the factory tab of XSPPZForm: switching into factory mode, loading and classifying
 * parameter files, copying firmware into the data folder and sending each file type as frames.
 * Each test writes its input files into a temporary directory, which initTestCase also makes the
 * program directory. It then builds a fresh form, routes message boxes into RecordingDialogs and
 * clicks the tab's buttons. Expected frames are rebuilt from the same files with RcfgFile,
 * TransferBatches and PackageSender and compared with what the Send spy caught.
 */
#include <QtTest>
#include <QtWidgets>

#include "adjust/DisplayAdjustFile.h"
#include "adjust/GammaFile.h"
#include "calibration/AdjustSwitchFile.h"
#include "calibration/PositionTable.h"
#include "cardconfig/FactoryTab.h"
#include "cardconfig/PackageSender.h"
#include "cardconfig/RcfgFile.h"
#include "cardconfig/TransferBatches.h"
#include "cardconfig/XSPPZForm.h"
#include "settings/AppPaths.h"
#include "support/PageRig.h"

using namespace PageRig;

class tst_XSPPZFactoryTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void factoryModeAndTitle();
    void factoryLoadMessages_data();
    void factoryLoadMessages();
    void factoryFirmwareIsCopied_data();
    void factoryFirmwareIsCopied();
    void factorySendsCardFile();
    void factorySendsEveryType_data();
    void factorySendsEveryType();

private:
    QTemporaryDir m_dir;
};

// Test mode keeps QStandardPaths away from the user's real folders. The override puts the AppPaths
// data folders, where firmware copies land, inside the temporary directory.
void tst_XSPPZFactoryTab::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    AppPaths::setProgramDirOverride(m_dir.path());
}

void tst_XSPPZFactoryTab::factoryModeAndTitle()
{
    XSPPZForm page;
    QSignalSpy title(&page, &XSPPZForm::setTitle);
    // The load button is created only by SetFactoryMode, which also emits setTitle once with 1.
    // Choosing tab 0 afterwards emits 0.
    QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("Btn_LoadCfgPara")));
    page.SetFactoryMode();
    QVERIFY(page.findChild<QPushButton *>(QStringLiteral("Btn_LoadCfgPara")));
    QCOMPARE(title.count(), 1);
    QCOMPARE(title.last().at(0).toInt(), 1);
    child<QTabWidget>(page, "tabWidget")->setCurrentIndex(0);
    QCOMPARE(title.last().at(0).toInt(), 0);
}

void tst_XSPPZFactoryTab::factoryLoadMessages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("typeName");
    // An empty file name means no file is written and the path field stays empty. An empty message
    // means no box is expected, and an empty type name means a blank type label is expected.
    QTest::newRow("no file") << "" << "" << "请先选择参数配置文件！" << "";
    QTest::newRow("unknown extension") << "notes.txt" << "x" << "配置文件类型错误！" << "";
    // An ini file is classified by the CfgType value in its [CfgType] section, so an unknown value
    // is refused just like an unknown extension.
    QTest::newRow("ini of unknown type") << "odd.ini" << "[CfgType]\nCfgType=Other\n" << "配置文件类型错误！" << "";
    QTest::newRow("gamma") << "g.gamdat" << "[Gamma]\nMode=1\n" << "" << "自定义Gamma配置文件";
    QTest::newRow("position table") << "p.ini" << "[CfgType]\nCfgType=PosCal\n" << "" << "位置校正配置文件";
}

void tst_XSPPZFactoryTab::factoryLoadMessages()
{
    QFETCH(QString, file);
    QFETCH(QString, content);
    QFETCH(QString, message);
    QFETCH(QString, typeName);
    QString path;
    if (!file.isEmpty()) {
        path = m_dir.filePath(file);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content.toUtf8());
    }
    XSPPZForm page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    page.SetFactoryMode();
    setControl(page, "lineEdit_CfgFilePath", path);
    click(page, "Btn_LoadCfgPara");
    QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(text(page, "label_CfgFileType"), typeName);
}

void tst_XSPPZFactoryTab::factoryFirmwareIsCopied_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("typeName");
    QTest::newRow("MCU") << "mcu.bin" << "MCU" << "MCU firmware";
    QTest::newRow("FPGA") << "fpga.rbf" << "FPGA" << "FPGA firmware";
}

void tst_XSPPZFactoryTab::factoryFirmwareIsCopied()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(QString, typeName);
    // The explicit length of 13 keeps every byte after the leading zero byte; the char-pointer
    // constructor alone would stop there.
    const QByteArray bytes("\x00\x01\xfe\xff firmware", 13);
    const QString source = m_dir.filePath(file);
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    XSPPZForm page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    page.SetFactoryMode();
    CardFileChooser chooser;
    // The stub returns the source file only when the page asks with FactoryFileType's browse
    // filter. Any other filter yields an empty path, which would fail the path-field check.
    chooser.open = [source](QWidget *, const QString &, const QString &filter) {
        return filter == FactoryFileType::browseFilter() ? source : QString();
    };
    page.setFileChooser(chooser);
    click(page, "Btn_BrowseCfgFile");
    QCOMPARE(text(page, "lineEdit_CfgFilePath"), source);
    click(page, "Btn_LoadCfgPara");
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(text(page, "label_CfgFileType"), typeName);
    // The firmware must be copied under its own file name into the data subfolder named for its
    // kind, byte for byte.
    const QString target = AppPaths::dataSubDir(folder) + QLatin1Char('/') + file;
    QCOMPARE(page.factoryTab()->copiedFirmware(), target);
    QFile copy(target);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), bytes);
}

// A card file loads into the page from the factory tab; sending it needs a known card count
// and sends the file's configuration without touching the page.
void tst_XSPPZFactoryTab::factorySendsCardFile()
{
    const QString path = m_dir.filePath(QStringLiteral("factory.rcfg"));
    const CardConfigModel fileModel = configured(PROD_TYPE_HDMI, false);
    QVERIFY(RcfgFile::save(fileModel, path));
    XSPPZForm page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    page.SetFactoryMode();
    setControl(page, "lineEdit_CfgFilePath", path);
    QSignalSpy send(&page, &XSPPZForm::Send);
    QSignalSpy transfer(&page, &XSPPZForm::transferStateChanged);

    // With no connected card count set, Send is refused with a single message and emits nothing.
    click(page, "Btn_SendCfgPara");
    QCOMPARE(dialogs.texts(), QStringList{FactoryTab::noCardCountText()});
    QCOMPARE(send.count(), 0);

    dialogs.clear();
    // The page's model is copied before sending to show that sending a card file leaves the page
    // untouched.
    const CardConfigModel modelBefore = page.model();
    page.setConnectedCardCount(2);
    click(page, "Btn_SendCfgPara");
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(send.count(), 1);
    QCOMPARE(page.model(), modelBefore);
    // The expected batch starts from a copy of the page model with the file loaded onto it, and is
    // compared with the frames actually sent.
    CardConfigModel expected = page.model();
    QVERIFY(RcfgFile::load(path, expected).ok);
    QCOMPARE(send.first().at(0).toStringList(), TransferBatches::sendBatch(expected).frames);
    QCOMPARE(transfer.count(), 1);
    QCOMPARE(transfer.first().at(2).toInt(), 3);
    QCOMPARE(text(page, "label_CfgSendStatus"), QStringLiteral("正在发送板卡配置数据。。。"));

    // Only Load, not Send, puts the file's values into the page's controls.
    click(page, "Btn_LoadCfgPara");
    QCOMPARE(text(page, "label_CfgFileType"), QStringLiteral("板卡配置文件"));
    QCOMPARE(text(page, "comboBoxDCLKFreq"), fileModel.basic.dclkFreq);
    QCOMPARE(text(page, "lineEdit_PixelSize_2"), QStringLiteral("3.9mm"));
}

void tst_XSPPZFactoryTab::factorySendsEveryType_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");   // empty: sent
    QTest::addColumn<QStringList>("progress"); // the status while each component goes out
    QTest::newRow("gamma") << "g.gamdat" << "" << QStringList{"正在发送自定义Gamma表配置数据。。。"};
    QTest::newRow("position") << "pos.ini" << "" << QStringList{"正在发送位置校正表配置数据。。。"};
    QTest::newRow("adjustment") << "adjust.ini" << "" << QStringList{"正在发送显示屏配置配置数据。。。"};
    QTest::newRow("switch") << "switch.ini" << "" << QStringList{"正在发送亮色度校正开关配置数据。。。"};
    QTest::newRow("package") << "pack.ini" << ""
                             << QStringList{"正在发送板卡配置数据。。。", "正在发送位置校正表配置数据。。。",
                                            "正在发送自定义Gamma表配置数据。。。", "正在发送亮色度校正开关配置数据。。。"};
    // Depth 4 with a three-entry list is refused for its length. The bad package names a file that
    // does not exist, and the error must contain that name.
    QTest::newRow("position length") << "bad-pos.ini" << "位置校正表数据长度错误！" << QStringList();
    QTest::newRow("package with a missing part") << "bad-pack.ini" << "gone.gamdat" << QStringList();
    // A firmware file is not sent: Send only reports its type.
    QTest::newRow("program file") << "mcu.bin" << "MCU firmware" << QStringList();
}

// Each file type of the list goes out with its own page's frames; a package as its components
// in order, the status naming the one being sent. A bad file is refused and nothing is sent.
void tst_XSPPZFactoryTab::factorySendsEveryType()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(QStringList, progress);
    const QString dir = m_dir.filePath(QStringLiteral("types"));
    QDir().mkpath(dir);
    const auto write = [&dir](const QString &name, const QByteArray &text) {
        QFile f(dir + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    GammaFile::Content gamma;
    // Fills the gamma table with i * 200 so the file carries non-default values.
    for (int i = 0; i < gamma.table.size(); ++i)
        gamma.table.set(i, quint16(i * 200));
    QString error;
    QVERIFY(GammaFile::save(gamma, dir + QStringLiteral("/g.gamdat"), &error));
    QVERIFY(DisplayAdjustFile::save(DisplayAdjustFile::Content(), dir + QStringLiteral("/adjust.ini"), &error));
    QVERIFY(AdjustSwitchFile::save({false, true}, dir + QStringLiteral("/switch.ini"), &error));
    QVERIFY(RcfgFile::save(configured(PROD_TYPE_HDMI, false), dir + QStringLiteral("/card.rcfg")));
    write(QStringLiteral("pos.ini"), "[CfgType]\nCfgType=PosCal\n[PosCal]\nDepth=3\nPosCalList=1, 2, 3\n");
    write(QStringLiteral("bad-pos.ini"), "[CfgType]\nCfgType=PosCal\n[PosCal]\nDepth=4\nPosCalList=1, 2, 3\n");
    write(QStringLiteral("mcu.bin"), "\x01\x02");
    using C = ParameterPackage::Component;
    // The good package lists its parts as switch, gamma, card, position. The expected status order
    // is card, position, gamma, switch, so the sending order is not the order listed in the file.
    QVERIFY(ParameterPackage::save({{C::AdjustSwitch, "switch.ini"}, {C::CustomGamma, "g.gamdat"},
                                    {C::BoardCardCfg, "card.rcfg"}, {C::FPGAPosCal, "pos.ini"}},
                                   dir + QStringLiteral("/pack.ini"), &error));
    QVERIFY(ParameterPackage::save({{C::CustomGamma, "gone.gamdat"}, {C::FPGAPosCal, "pos.ini"}},
                                   dir + QStringLiteral("/bad-pack.ini"), &error));

    XSPPZForm page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    page.SetFactoryMode();
    // One connected card is set so the card-count check passes for every row.
    page.setConnectedCardCount(1);
    const QString path = dir + QLatin1Char('/') + file;
    setControl(page, "lineEdit_CfgFilePath", path);
    QSignalSpy send(&page, &XSPPZForm::Send);
    click(page, "Btn_SendCfgPara");
    // A refused file must give exactly one box containing the expected text, and must send
    // nothing.
    if (!message.isEmpty()) {
        QCOMPARE(send.count(), 0);
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY2(dialogs.texts().first().contains(message), qPrintable(dialogs.texts().first()));
        return;
    }
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(send.count(), 1);
    PackageSender::Options options;
    options.baseModel = page.model();
    QList<PackageSender::Part> parts;
    if (file == QLatin1String("pack.ini")) {
        QVERIFY(PackageSender::build(path, options, &parts, &error));
    } else {
        PackageSender::Part part;
        // Picks the component from the file name's prefix; switch.ini falls through to
        // AdjustSwitch.
        const C c = file.startsWith(QLatin1String("g.")) ? C::CustomGamma
            : file.startsWith(QLatin1String("pos"))      ? C::FPGAPosCal
            : file.startsWith(QLatin1String("adjust"))   ? C::DisplayAdjust
                                                          : C::AdjustSwitch;
        QVERIFY(PackageSender::buildPart(c, path, options, &part, &error));
        parts << part;
    }
    const QStringList frames = send.first().at(0).toStringList();
    QCOMPARE(frames, PackageSender::frames(parts));

    // The status follows the engine through the list, component by component.
    FactoryTab *tab = page.factoryTab();
    QStringList seen;
    // Feeds every frame index to the progress slot, as the engine would, and keeps only changes of
    // status. Each component's status therefore appears once, in sending order.
    for (int i = 0; i < frames.size(); ++i) {
        tab->showTransferProgress(i, frames.size());
        const QString now = text(page, "label_CfgSendStatus");
        if (seen.isEmpty() || seen.last() != now)
            seen << now;
    }
    QCOMPARE(seen, progress);
    // A successful end replaces the status with the completion text.
    tab->transferEnded(true);
    QCOMPARE(text(page, "label_CfgSendStatus"), QStringLiteral("参数配置文件发送完成！"));
}

QTEST_MAIN(tst_XSPPZFactoryTab)
#include "tst_XSPPZFactoryTab.moc"
