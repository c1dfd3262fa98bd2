/*
 * Checks the DataPackageManage page, which lists parameter package INI files in a folder, shows
 * each component's load state, sends a package's frames through its Send signal and saves new
 * packages. initTestCase writes the fixtures once into m_dir: a good package, a broken one with a
 * missing file and a bad position table, and an INI that is not a package. Every test replaces the
 * message boxes with RecordingDialogs and the file and folder choosers with lambdas, so nothing
 * waits on a user.
 */
#include <QtTest>
#include <QtWidgets>

#include "adjust/GammaFile.h"
#include "calibration/AdjustSwitchFile.h"
#include "cardconfig/DataPackageManage.h"
#include "cardconfig/FactoryTab.h"
#include "cardconfig/PackageSender.h"
#include "support/PageRig.h"

using namespace PageRig;
using C = ParameterPackage::Component;

class tst_DataPackageManage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listsPackagesAndTheirComponents();
    void sendsThePackage();
    void makesAPackage_data();
    void makesAPackage();

private:
    void write(const QString &name, const QByteArray &text);
    QStringList componentRows(DataPackageManage &page);

    // Holds the fixtures of initTestCase for all tests; makesAPackage also writes its new packages
    // here.
    QTemporaryDir m_dir;
};

// Creates the parent directories and overwrites any earlier file; a failed open returns early
// through QVERIFY.
void tst_DataPackageManage::write(const QString &name, const QByteArray &text)
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Each row is the component name from the tooltip, then the path and the status columns.
QStringList tst_DataPackageManage::componentRows(DataPackageManage &page)
{
    QStringList rows;
    auto *tree = child<QTreeWidget>(page, QStringLiteral("treeWidget_Components"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        rows << item->toolTip(0) + QLatin1Char(' ') + item->text(1) + QLatin1Char(' ') + item->text(2);
    }
    return rows;
}

void tst_DataPackageManage::initTestCase()
{
    // QStandardPaths test mode keeps the page's standard locations apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    QString error;
    QDir().mkpath(m_dir.filePath(QStringLiteral("parts")));
    QVERIFY(AdjustSwitchFile::save({true, true}, m_dir.filePath(QStringLiteral("parts/switch.ini")), &error));
    write(QStringLiteral("parts/pos.ini"), "[PosCal]\nDepth=2\nPosCalList=5, 6\n");
    // This file differs from pos.ini only in Depth, and the listing shows it as failing to load.
    write(QStringLiteral("parts/bad-pos.ini"), "[PosCal]\nDepth=3\nPosCalList=5, 6\n");
    // Component paths are relative to m_dir, where the package is saved.
    QVERIFY(ParameterPackage::save({{C::AdjustSwitch, "parts/switch.ini"}, {C::FPGAPosCal, "parts/pos.ini"}},
                                   m_dir.filePath(QStringLiteral("a-good.ini")), &error));
    QVERIFY(ParameterPackage::save({{C::CustomGamma, "gone.gamdat"}, {C::FPGAPosCal, "parts/bad-pos.ini"},
                                    {C::AdjustSwitch, "parts/switch.ini"}},
                                   m_dir.filePath(QStringLiteral("b-broken.ini")), &error));
    // An INI with another CfgType; the list below holds only the two packages, so it is left out.
    write(QStringLiteral("not-a-package.ini"), "[CfgType]\nCfgType=DisplayAdjust\n");
}

void tst_DataPackageManage::listsPackagesAndTheirComponents()
{
    DataPackageManage page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    page.setFolderChooser([this](QWidget *) { return m_dir.path(); });
    click(page, "Btn_BrowsePackageFolder");
    auto *list = child<QListWidget>(page, QStringLiteral("listWidget_Packages"));
    // Only the two packages are listed, a-good first, and the first one's components show at once.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("a-good.ini"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("b-broken.ini"));
    // The rows follow an order of their own: FPGAPosCal comes first although the package was saved
    // with AdjustSwitch first.
    QCOMPARE(componentRows(page), (QStringList{"FPGAPosCal parts/pos.ini 可用（1条指令）",
                                               "AdjustSwitch parts/switch.ini 可用（2条指令）"}));
    list->setCurrentRow(1);
    QCOMPARE(componentRows(page), (QStringList{"FPGAPosCal parts/bad-pos.ini 无法载入：位置校正表数据长度错误！",
                                               "CustomGamma gone.gamdat 文件不存在",
                                               "AdjustSwitch parts/switch.ini 可用（2条指令）"}));
    QCOMPARE(dialogs.texts(), QStringList());
}

void tst_DataPackageManage::sendsThePackage()
{
    DataPackageManage page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    page.setFolder(m_dir.path());
    QSignalSpy send(&page, &DataPackageManage::Send);
    click(page, "Btn_SendPackage");
    // With no connected card, sending only shows the no-card text.
    QCOMPARE(dialogs.texts(), QStringList{FactoryTab::noCardCountText()});
    // From here on one card counts as connected, so sending can go ahead.
    page.setConnectedCardCount(1);

    // The broken package names its first bad component and sends nothing.
    dialogs.clear();
    child<QListWidget>(page, QStringLiteral("listWidget_Packages"))->setCurrentRow(1);
    click(page, "Btn_SendPackage");
    QCOMPARE(dialogs.texts().size(), 1);
    QVERIFY2(dialogs.texts().first().contains(QStringLiteral("FPGAPosCal")), qPrintable(dialogs.texts().first()));
    QCOMPARE(send.count(), 0);

    dialogs.clear();
    child<QListWidget>(page, QStringLiteral("listWidget_Packages"))->setCurrentRow(0);
    click(page, "Btn_SendPackage");
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(send.count(), 1);
    QList<PackageSender::Part> parts;
    QString error;
    // The expected frames are built independently from the same package with default options.
    QVERIFY(PackageSender::build(m_dir.filePath(QStringLiteral("a-good.ini")), PackageSender::Options(), &parts, &error));
    QCOMPARE(send.first().at(0).toStringList(), PackageSender::frames(parts));
    // The status names the part being sent: first the position table, then the next part after
    // showTransferProgress(1, 3), and the error text once the transfer ends in failure.
    QCOMPARE(text(page, "label_PackageStatus"), QStringLiteral("正在发送位置校正表配置数据。。。"));
    page.showTransferProgress(1, 3);
    QCOMPARE(text(page, "label_PackageStatus"), QStringLiteral("正在发送亮色度校正开关配置数据。。。"));
    page.transferEnded(false, QStringLiteral("ACK_TIME_OUT"));
    QCOMPARE(text(page, "label_PackageStatus"), QStringLiteral("参数配置文件发送失败：ACK_TIME_OUT"));
}

void tst_DataPackageManage::makesAPackage_data()
{
    QTest::addColumn<QString>("posFile");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::newRow("good") << "parts/pos.ini" << "";
    QTest::newRow("a file that does not load") << "parts/bad-pos.ini" << "位置校正表数据长度错误！";
    QTest::newRow("a missing file") << "parts/none.ini" << "parts/none.ini";
}

// A new package is made only of files that load, names them relative to where it is saved,
// and shows up in the list at once.
void tst_DataPackageManage::makesAPackage()
{
    QFETCH(QString, posFile);
    QFETCH(QString, message);
    DataPackageManage page;
    RecordingDialogs dialogs;
    page.setDialogs(&dialogs);
    page.setFolder(m_dir.path());
    // The data tag with spaces replaced gives "c-new-a-missing-file.ini" and so on, one target per
    // row, so rows never share a file.
    const QString target = m_dir.filePath(QStringLiteral("c-new-%1.ini").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    CardFileChooser chooser;
    // The open chooser always returns switch.ini, which the AdjustSwitch choose button takes.
    chooser.open = [this](QWidget *, const QString &, const QString &) { return m_dir.filePath(QStringLiteral("parts/switch.ini")); };
    chooser.save = [target](QWidget *, const QString &, const QString &) { return target; };
    page.setFileChooser(chooser);
    click(page, "Btn_ChooseAdjustSwitch");
    // The position file is typed into its line edit rather than chosen.
    setControl(page, "lineEdit_NewFPGAPosCal", m_dir.filePath(posFile));
    click(page, "Btn_SavePackage");
    if (!message.isEmpty()) {
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY2(dialogs.texts().first().contains(message), qPrintable(dialogs.texts().first()));
        // A refused package must leave no file behind.
        QVERIFY(!QFileInfo::exists(target));
        return;
    }
    QCOMPARE(dialogs.texts(), QStringList());
    ParameterPackage::Files files;
    QString error;
    QVERIFY2(ParameterPackage::read(target, &files, &error), qPrintable(error));
    // Both paths are stored relative to m_dir, where the target was saved.
    QCOMPARE(files, (ParameterPackage::Files{{C::AdjustSwitch, "parts/switch.ini"}, {C::FPGAPosCal, "parts/pos.ini"}}));
    // The saved package becomes the current one, and its two components are listed.
    QCOMPARE(page.currentPackage(), target);
    QCOMPARE(componentRows(page).size(), 2);
}

QTEST_MAIN(tst_DataPackageManage)
#include "tst_DataPackageManage.moc"
