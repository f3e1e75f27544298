#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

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

    // llvmpipe names its rasterizer threads llvmpipe-0, llvmpipe-1 and so
    // on, for each context.
    int rasterizerThreads() const
    {
        int count = 0;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(processId()));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name(tasks.filePath(task + QStringLiteral("/comm")));
            count += name.open(QIODevice::ReadOnly) && name.readAll().startsWith("llvmpipe-");
        }
        return count;
    }

    QString configFile() const { return m_configHome.filePath(QStringLiteral("Kelvora.conf")); }

    // Makes the settings folder a plain file, which stops root too: nothing
    // can be stored. Returns that file.
    QString blockSettings()
    {
        const QString plainFile = m_configHome.filePath(QStringLiteral("config"));
        QFile blocker(plainFile);
        blocker.open(QIODevice::WriteOnly);
        blocker.write("not a folder\n");
        QProcessEnvironment environment = processEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), plainFile);
        setProcessEnvironment(environment);
        return plainFile;
    }

private:
    QTemporaryDir m_configHome;
};

// The program started with `environment`, its stderr kept apart to be read
// and "ManualClose" stored as given; null if it did not start.
inline std::unique_ptr<KelvoraProcess> startKelvora(const QProcessEnvironment &environment,
                                                    const QStringList &arguments, bool manualClose = false)
{
    auto program = std::make_unique<KelvoraProcess>(environment);
    program->setProcessChannelMode(QProcess::SeparateChannels);
    QSettings stored(program->configFile(), QSettings::IniFormat);
    stored.setValue(QStringLiteral("ManualClose"), manualClose);
    stored.sync();
    if (!program->startWith(arguments))
        return nullptr;
    return program;
}
