/*
 * Drives the krmctl image commands against a running krmsim and checks sends, read-backs and
 * refusals. initTestCase writes a test picture as PNG and BMP and starts the simulator with one
 * board and a state file. krmctl() adds the simulator's port and board 1 to every command. A sent
 * picture is read back to a file and compared through StoredImagePicture::fromImage, scaled when a
 * size is given, and the simulator's state file is checked for the slot's when value and width.
 * The refusal rows check exit codes and error text.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "common/KrmsimProcess.h"

#include "StoredImagePicture.h"
#include "engine/BoardStamper.h"
#include "screen/StoredImageFrames.h"

// krmctl image against krmsim: a picture sent into a slot reads back equal, scaled to the
// size asked; an empty slot and bad words are refused.
class tst_StoredImageCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dryRunFrames();
    void sendThenReadBack_data();
    void sendThenReadBack();
    void refusals_data();
    void refusals();

private:
    ProgramRun krmctl(const QStringList &args);
    QString path(const QString &name) const { return m_sim.path(name); }

    KrmsimProcess m_sim;
    QImage m_picture;
};

void tst_StoredImageCli::initTestCase()
{
    // Skips rather than fails when the two programs are not configured.
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    QVERIFY(!m_sim.folder().isEmpty());
    // Every pixel different, so a row or colour out of place shows.
    m_picture = QImage(37, 23, QImage::Format_RGB888);
    for (int y = 0; y < m_picture.height(); ++y)
        for (int x = 0; x < m_picture.width(); ++x)
            m_picture.setPixel(x, y, qRgb(x * 7, y * 11, (x + y) * 3));
    QVERIFY(m_picture.save(path("picture.png")));
    QVERIFY(m_picture.save(path("picture.bmp")));
    // The state file lives in the simulator's folder so the send test can read what was stored.
    QVERIFY2(m_sim.start({"--boards", "1", "--state-file", path("state.json")}), qPrintable(m_sim.errorString()));
}

ProgramRun tst_StoredImageCli::krmctl(const QStringList &args)
{
    // Every command targets the running simulator's port and board 1, the only board started.
    return m_sim.krmctl(QStringList{"--port", m_sim.port(), "--board", "1"} + args);
}

void tst_StoredImageCli::dryRunFrames()
{
    // With --dry-run, the output lines must equal the frames sendList builds for the same picture,
    // slot 4 and SignalLoss, stamped for board 1.
    const ProgramRun r = krmctl({"--dry-run", "image", "send", path("picture.png"), "--slot", "4", "--when", "signal-loss"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QString error;
    const QStringList frames = StoredImageFrames::sendList(StoredImagePicture::fromImage(m_picture), 4,
                                                           StoredImageFrames::When::SignalLoss, &error);
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), BoardStamper::stamp(frames, 1).frames);
}

void tst_StoredImageCli::sendThenReadBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("when");
    QTest::newRow("png as it is") << "picture.png" << 1 << "" << "startup";
    // Only slots 1 and 8 are written, which leaves slot 6 empty for the refusal test.
    QTest::newRow("bmp scaled to the screen") << "picture.bmp" << 8 << "64x16" << "signal-loss";
}

void tst_StoredImageCli::sendThenReadBack()
{
    QFETCH(QString, file);
    QFETCH(int, slot);
    QFETCH(QString, size);
    QFETCH(QString, when);
    QStringList args{"image", "send", path(file), "--slot", QString::number(slot), "--when", when};
    QSize scaled;
    if (!size.isEmpty()) {
        args << "--size" << size;
        // A size such as 64x16 is split at the x. With no size, scaled stays an invalid QSize, and
        // that is what fromImage gets for the unscaled row.
        scaled = QSize(size.section('x', 0, 0).toInt(), size.section('x', 1, 1).toInt());
    }
    ProgramRun r = krmctl(args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString out = path(QStringLiteral("back-%1.png").arg(slot));
    r = krmctl({"image", "read", "--slot", QString::number(slot), "--out", out});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QImage back;
    QVERIFY(back.load(out));
    // Both sides go through fromImage, so the saved file is compared as a stored picture, not as
    // raw file bytes.
    QVERIFY(StoredImagePicture::fromImage(back) == StoredImagePicture::fromImage(m_picture, scaled));

    QFile state(path("state.json"));
    QVERIFY(state.open(QIODevice::ReadOnly));
    // Looks up boards[0].storedImages[slot] in the simulator's state file; the width must be 64
    // when scaled and the picture's 37 otherwise.
    const QJsonObject stored = QJsonDocument::fromJson(state.readAll())
                                   .object()["boards"].toArray().at(0).toObject()["storedImages"].toObject()
                                   [QString::number(slot)].toObject();
    QCOMPARE(stored["when"].toString(), when);
    QCOMPARE(stored["width"].toInt(), scaled.isEmpty() ? m_picture.width() : scaled.width());
}

void tst_StoredImageCli::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Slot 6 is never written, so reading it fails, while slot 9 is refused on send. A JSON file
    // is not a picture, and an unknown --when value exits with 2 rather than 1.
    QTest::newRow("empty slot") << QStringList{"image", "read", "--slot", "6", "--out", path("none.png")} << 1
                                << "此编号没有预存画面。";
    QTest::newRow("slot 9") << QStringList{"image", "send", path("picture.png"), "--slot", "9"} << 1
                            << StoredImageFrames::slotText();
    QTest::newRow("not a picture") << QStringList{"image", "send", path("state.json"), "--slot", "1"} << 1 << "PNG";
    QTest::newRow("bad when") << QStringList{"image", "send", path("picture.png"), "--slot", "1", "--when", "noon"} << 2
                              << "--when";
}

void tst_StoredImageCli::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const ProgramRun r = krmctl(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // No refusal may leave an output file behind; only the empty-slot row names none.png.
    QVERIFY(!QFileInfo::exists(path("none.png")));
}

QTEST_MAIN(tst_StoredImageCli)
#include "tst_StoredImageCli.moc"
