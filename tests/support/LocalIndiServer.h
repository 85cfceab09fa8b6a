#pragma once
// A local INDI server for tests: Debian's indiserver with the telescope
// simulator driver on a free loopback port (never the standard 7624), started
// and stopped by the test through its process handle.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace testsupport
{

// Path of an executable of Debian's indi-bin package, empty when it is not installed.
inline QString IndiExecutable(const QString &name)
{
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin")});
}

// A TCP port of the loopback interface nobody listens on at the moment of the call.
inline int FreeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const int port = probe.serverPort();
    probe.close();
    return port;
}

// Why the program cannot start its own INDI server here: indi-bin's server or telescope simulator is
// not installed; null when both are.
inline const char *IndiProgramsMissing()
{
    return IndiExecutable(QStringLiteral("indiserver")).isEmpty() ||
                   IndiExecutable(QStringLiteral("indi_simulator_telescope")).isEmpty()
               ? "Debian's indi-bin (indiserver, indi_simulator_telescope) is not installed"
               : nullptr;
}

// Links indi-bin's server and telescope simulator into the "indi" folder of the data directory, where
// the program starts its own server from, and gives a free loopback port for that server (never the
// standard 7624); 0 when either is missing, a link failed or no port was free.
inline int PrepareIndiPrograms(const QString &dataDirectory)
{
    if (!QDir().mkpath(dataDirectory + QStringLiteral("/indi")))
        return 0;
    for (const QString &name : {QStringLiteral("indiserver"), QStringLiteral("indi_simulator_telescope")}) {
        const QString executable = IndiExecutable(name);
        if (executable.isEmpty() || !QFile::link(executable, dataDirectory + QStringLiteral("/indi/") + name))
            return 0;
    }
    const int port = FreeLoopbackPort();
    return port == 7624 ? 0 : port;
}

// The settings (INI text) the program-level telescope tests start from, with the keys of more set over
// them: Paris before a winter dawn (2026-01-16 06:30, no summer time), the clock standing at that date,
// no home box and no window animation.
inline QByteArray TelescopeSceneSettings(const QByteArray &more = QByteArray())
{
    return "[Application Settings]\n"
           "Windows animation=false\n"
           "[Animation Settings]\n"
           "Real time=false\n"
           "[Divers]\n"
           "Show presentation box=false\n"
           "[Observation Settings]\n"
           "Year=2026\nMonth=1\nDay=16\nHour=6\nMinute=30\nSecond=0\n"
           "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
           "GPS=false\nCountry=France\nTimezone=Europe/Paris\n"
           "Daylight=false\n" +
           more;
}

class LocalIndiServer
{
  public:
    ~LocalIndiServer() { Stop(); }

    // Starts indiserver with the driver on port; true once the port accepts connections (within 5 s).
    bool Start(int port, const QString &driver = QStringLiteral("indi_simulator_telescope"))
    {
        Stop();
        const QString server = IndiExecutable(QStringLiteral("indiserver"));
        const QString driverPath = IndiExecutable(driver);
        if (server.isEmpty() || driverPath.isEmpty())
            return false;
        m_port = port;
        m_process.setProgram(server);
        // A local-socket name of its own: indiserver refuses to start when another server holds the
        // default one.
        m_process.setArguments({QStringLiteral("-p"), QString::number(port), QStringLiteral("-u"),
                                QStringLiteral("/tmp/orvalon3-test-indiserver-%1").arg(port), driverPath});
        // The driver keeps its park data and settings under HOME: a folder of this server's own,
        // removed with it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        m_process.setProcessEnvironment(environment);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
        if (!m_process.waitForStarted(3000))
            return false;
        for (int i = 0; i < 100; ++i) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(port));
            if (socket.waitForConnected(50))
                return true;
            QTest::qWait(50);
        }
        return false;
    }
    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    int Port() const { return m_port; }
    // Sets a property through Debian's indi_setprop ("Device.PROPERTY.MEMBER=value"); true when it ran.
    bool SetProperty(const QString &assignment) const
    {
        const QString tool = IndiExecutable(QStringLiteral("indi_setprop"));
        return !tool.isEmpty() &&
               QProcess::execute(tool, {QStringLiteral("-p"), QString::number(m_port), assignment}) == 0;
    }

  private:
    QTemporaryDir m_home;
    QProcess m_process;
    int m_port = 0;
};

} // namespace testsupport
