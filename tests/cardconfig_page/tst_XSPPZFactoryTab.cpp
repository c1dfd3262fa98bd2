#include <QtTest>
#include <QtWidgets>

#include "cardconfig/FactoryTab.h"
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

private:
    QTemporaryDir m_dir;
};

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
    QTest::newRow("no file") << "" << "" << "请先选择参数配置文件！" << "";
    QTest::newRow("unknown extension") << "notes.txt" << "x" << "配置文件类型错误！" << "";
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
    chooser.open = [source](QWidget *, const QString &, const QString &filter) {
        return filter == FactoryFileType::browseFilter() ? source : QString();
    };
    page.setFileChooser(chooser);
    click(page, "Btn_BrowseCfgFile");
    QCOMPARE(text(page, "lineEdit_CfgFilePath"), source);
    click(page, "Btn_LoadCfgPara");
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(text(page, "label_CfgFileType"), typeName);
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

    click(page, "Btn_SendCfgPara");
    QCOMPARE(dialogs.texts(), QStringList{FactoryTab::noCardCountText()});
    QCOMPARE(send.count(), 0);

    dialogs.clear();
    const CardConfigModel modelBefore = page.model();
    page.setConnectedCardCount(2);
    click(page, "Btn_SendCfgPara");
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(send.count(), 1);
    QCOMPARE(page.model(), modelBefore);
    CardConfigModel expected = page.model();
    QVERIFY(RcfgFile::load(path, expected).ok);
    QCOMPARE(send.first().at(0).toStringList(), TransferBatches::sendBatch(expected).frames);
    QCOMPARE(transfer.count(), 1);
    QCOMPARE(transfer.first().at(2).toInt(), 3);
    QCOMPARE(text(page, "label_CfgSendStatus"), QStringLiteral("正在发送板卡配置数据。。。"));

    click(page, "Btn_LoadCfgPara");
    QCOMPARE(text(page, "label_CfgFileType"), QStringLiteral("板卡配置文件"));
    QCOMPARE(text(page, "comboBoxDCLKFreq"), fileModel.basic.dclkFreq);
    QCOMPARE(text(page, "lineEdit_PixelSize_2"), QStringLiteral("3.9mm"));
}

QTEST_MAIN(tst_XSPPZFactoryTab)
#include "tst_XSPPZFactoryTab.moc"
