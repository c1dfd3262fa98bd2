#pragma once

#include <QObject>
#include <QString>

class QProcess;

// The demo mode: runs the krmsim controller simulator (shipped beside the program) on a
// pseudo-terminal in the data folder, so the program does its job without hardware.
class DemoSimulator : public QObject
{
    Q_OBJECT
public:
    explicit DemoSimulator(QObject *parent = nullptr);
    ~DemoSimulator() override;

    // Starts the simulator (again, once it has ended); false with a readable reason when it
    // cannot be started.
    bool start(QString *error);
    bool isRunning() const;
    // The simulator program; by default krmsim beside this program.
    void setProgram(const QString &path) { m_program = path; }
    void stop();
    // The serial port name the window must scan besides the system's ports.
    QString portPath() const { return m_portPath; }
    // The simulated colour meter's port (empty where there are no ptys).
    QString meterPortPath() const { return m_meterPortPath; }
    bool isReady() const { return m_ready; }
    // Windows has no ptys: there the simulator connects to our network server instead.
    bool usesNetwork() const;

signals:
    void ready();
    void failed(QString reason);

private:
    void onOutput();

    QProcess *m_process = nullptr;
    QString m_program;
    QString m_portPath;
    QString m_meterPortPath;
    QString m_buffer;
    bool m_ready = false;
};
