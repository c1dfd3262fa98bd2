#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/TextFileCheck.h"

// The check every INI loader runs first: a file that is missing, a folder, or not UTF-8 is
// refused with its message, whatever the chunk boundaries of the read fall on.
class tst_TextFileCheck : public QObject
{
    Q_OBJECT
private slots:
    void files_data();
    void files();
};

namespace {
enum class Verdict { Readable, Unreadable, NotUtf8 };
constexpr int kChunk = 1 << 16; // the size the check reads at a time
} // namespace
Q_DECLARE_METATYPE(Verdict)

void tst_TextFileCheck::files_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all; "<dir>": a folder
    QTest::addColumn<Verdict>("verdict");
    const QByteArray han = QStringLiteral("亮度").toUtf8();
    QTest::newRow("Chinese UTF-8") << QByteArray("[CfgType]\nCfgType=") + han + '\n' << Verdict::Readable;
    QTest::newRow("empty") << QByteArray("") << Verdict::Readable;
    QTest::newRow("missing") << QByteArray() << Verdict::Unreadable;
    QTest::newRow("folder") << QByteArray("<dir>") << Verdict::Unreadable;
    QTest::newRow("Latin-1 byte") << QByteArray("Name=caf\xe9\n") << Verdict::NotUtf8;
    QTest::newRow("GBK text") << QByteArray("Name=\xc1\xc1\xb6\xc8\n") << Verdict::NotUtf8;
    // A character split by the chunk boundary is whole; one cut by the end of file is not.
    QTest::newRow("split across chunks") << QByteArray(kChunk - 1, 'a') + han << Verdict::Readable;
    QTest::newRow("bad byte in the second chunk") << QByteArray(kChunk + 10, 'a') + '\xff' << Verdict::NotUtf8;
    QTest::newRow("cut at the end") << QByteArray("Name=") + han.left(4) << Verdict::NotUtf8;
}

void tst_TextFileCheck::files()
{
    QFETCH(QByteArray, content);
    QFETCH(Verdict, verdict);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sub/file.ini"));
    if (content == "<dir>") {
        QVERIFY(QDir().mkpath(path));
    } else if (!content.isNull()) {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
    }

    QString error = QStringLiteral("untouched");
    const bool ok = TextFileCheck::isReadableUtf8(path, &error);
    QCOMPARE(ok, verdict == Verdict::Readable);
    if (verdict == Verdict::Readable)
        QCOMPARE(error, QStringLiteral("untouched"));
    else
        QCOMPARE(error, verdict == Verdict::NotUtf8 ? TextFileCheck::notUtf8Text(path) : TextFileCheck::unreadableText(path));
    QVERIFY2(error == QLatin1String("untouched") || error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    // A null error is allowed: some loaders only want the verdict.
    QCOMPARE(TextFileCheck::isReadableUtf8(path, nullptr), ok);
}

QTEST_GUILESS_MAIN(tst_TextFileCheck)
#include "tst_TextFileCheck.moc"
