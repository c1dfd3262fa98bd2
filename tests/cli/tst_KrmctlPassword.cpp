/*
 * Runs krmctl password set and reset against a configuration root kept in a temporary folder. It
 * reads the resulting settings file to check that a hash is stored and the plain password is not.
 * The folder lives as long as the test object, so every run inside setThenReset sees the previous
 * run's file.
 */
#include <QtTest>

#include "common/ProgramRun.h"

#include <QTemporaryDir>

// krmctl password: the new password is read from standard input and only its hash is stored.
class tst_KrmctlPassword : public QObject
{
    Q_OBJECT
private slots:
    void setThenReset();

private:
    // Feeds input to the child's standard input and returns only its exit code. Each call runs
    // inside the same isolated root.
    int run(const QStringList &args, const QByteArray &input = QByteArray());
    QTemporaryDir m_config;
};

int tst_KrmctlPassword::run(const QStringList &args, const QByteArray &input)
{
    ProgramRun::Options options;
    options.isolatedRoot = m_config.path();
    options.input = input;
    return ProgramRun::run(qEnvironmentVariable("KRMCTL"), args, options).exitCode;
}

void tst_KrmctlPassword::setThenReset()
{
    if (qEnvironmentVariableIsEmpty("KRMCTL"))
        QSKIP("KRMCTL is not set (run through ctest)");
    // The settings file is expected under config/ inside the isolated root.
    const QString conf = m_config.filePath(QStringLiteral("config/Tarvo/TarvoKRM.conf"));

    QCOMPARE(run({"password", "set"}, "Sw0rdfish-42\n"), 0);
    QFile file(conf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    QVERIFY(stored.contains("PasswordHash"));
    // The file must not contain the plain password at all, only the hash key.
    QVERIFY(!stored.contains("Sw0rdfish-42"));

    QCOMPARE(run({"password", "set"}, ""), 1); // nothing on stdin: nothing changes
    // An unknown subcommand is a usage error, exit code 2.
    QCOMPARE(run({"password", "bogus"}), 2);

    // Reset must remove the hash key from the same file that set wrote.
    QCOMPARE(run({"password", "reset"}), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("PasswordHash"));
}

QTEST_GUILESS_MAIN(tst_KrmctlPassword)
#include "tst_KrmctlPassword.moc"
