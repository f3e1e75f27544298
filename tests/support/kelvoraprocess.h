#pragma once

#include <QProcess>
#include <QTemporaryDir>

// The built program, started with an empty settings folder of its own so
// that no run reads or writes the user's settings or another test's.
class KelvoraProcess : public QProcess
{
public:
    explicit KelvoraProcess(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
    {
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome.path());
        setProcessEnvironment(environment);
        setProcessChannelMode(QProcess::ForwardedChannels);
    }

    bool startWith(const QStringList &arguments)
    {
        start(QStringLiteral(KELVORA_BINARY), arguments);
        return waitForStarted();
    }

    QString configFile() const { return m_configHome.filePath(QStringLiteral("Kelvora.conf")); }

private:
    QTemporaryDir m_configHome;
};
