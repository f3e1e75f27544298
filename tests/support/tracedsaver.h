#pragma once

#include "muttersession.h"
#include "processcpu.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// The saver on mutter as the session's user, which its session bus needs,
// every Wayland request it makes written down.
class TracedSaver
{
public:
    explicit TracedSaver(const MutterSession &session)
    {
        const QDir folder(session.compositorFolder());
        m_trace = folder.filePath(QStringLiteral("saver.trace"));
        // A copy in the session's folder: the user nobody may not reach the build's.
        const QString program = folder.filePath(QStringLiteral("Kelvora"));
        QFile::copy(QStringLiteral(KELVORA_BINARY), program);
        m_saver.setWorkingDirectory(folder.path());
        m_saver.setStandardOutputFile(m_trace);
        m_saver.setProcessChannelMode(QProcess::MergedChannels);
        const QStringList line = session.asCompositorUser(
            session.userEnvironment() << QStringLiteral("WAYLAND_DEBUG=client")
                                      << QStringLiteral("XDG_CONFIG_HOME=") + folder.filePath(QStringLiteral("config")),
            {program, QStringLiteral("/s")});
        m_saver.start(line.first(), line.mid(1));
    }
    ~TracedSaver()
    {
        m_saver.kill();
        m_saver.waitForFinished(5000);
    }

    // setpriv and env run the next program in their own process: the saver's.
    qint64 pid() const { return m_saver.processId(); }
    int commits() const
    {
        QFile trace(m_trace);
        return trace.open(QIODevice::ReadOnly) ? int(trace.readAll().count(".commit(")) : 0;
    }
    qint64 cpuNanoseconds() const { return cpuNanosecondsOf(pid()); }

private:
    QString m_trace;
    QProcess m_saver;
};
