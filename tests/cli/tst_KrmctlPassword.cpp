#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

// krmctl password: the new password is read from standard input and only its hash is stored.
class tst_KrmctlPassword : public QObject
{
    Q_OBJECT
private slots:
    void setThenReset();

private:
    int run(const QStringList &args, const QByteArray &input = QByteArray());
    QTemporaryDir m_config;
};

int tst_KrmctlPassword::run(const QStringList &args, const QByteArray &input)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("KRMCTL"), args);
    if (!p.waitForStarted())
        return -1;
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void tst_KrmctlPassword::setThenReset()
{
    if (qEnvironmentVariableIsEmpty("KRMCTL"))
        QSKIP("KRMCTL is not set (run through ctest)");
    const QString conf = m_config.filePath(QStringLiteral("Tarvo/TarvoKRM.conf"));

    QCOMPARE(run({"password", "set"}, "Sw0rdfish-42\n"), 0);
    QFile file(conf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    QVERIFY(stored.contains("PasswordHash"));
    QVERIFY(!stored.contains("Sw0rdfish-42"));

    QCOMPARE(run({"password", "set"}, ""), 1); // nothing on stdin: nothing changes
    QCOMPARE(run({"password", "bogus"}), 2);

    QCOMPARE(run({"password", "reset"}), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("PasswordHash"));
}

QTEST_GUILESS_MAIN(tst_KrmctlPassword)
#include "tst_KrmctlPassword.moc"
