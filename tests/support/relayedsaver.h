#pragma once

#include "headlessmutter.h"
#include "kelvoraprocess.h"
#include "swaysession.h"
#include "waylandtrace.h"

#include <QHash>
#include <QTemporaryDir>

#include <algorithm>

// The saver on sway, every Wayland request it makes written down, its
// connection relayed (waylandrelay.c) so that it can be told what sway
// would tell of an output turned off or on. Debian 12's wlroots cannot
// turn a headless output off ("output ... dpms off" fails), so sway never
// sends the change itself; the relay sends the saver the very event.
class RelayedSaver
{
public:
    explicit RelayedSaver(const SwaySession &session)
        : m_saver(session.environment())
    {
        QProcessEnvironment environment = m_saver.processEnvironment();
        m_relay.start(QStringLiteral(KELVORA_WAYLAND_RELAY),
                      {environment.value(QStringLiteral("WAYLAND_DISPLAY")), relaySocket()});
        if (!m_relay.waitForReadyRead(5000) || m_relay.readLine().trimmed() != "ready")
            return;
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), relaySocket());
        environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        m_saver.setProcessEnvironment(environment);
        m_saver.setProcessChannelMode(QProcess::SeparateChannels);
        m_saver.startWith({QStringLiteral("/s")});
    }
    ~RelayedSaver()
    {
        m_saver.kill();
        m_saver.waitForFinished(5000);
        m_relay.closeWriteChannel();
        if (!m_relay.waitForFinished(3000))
            m_relay.kill();
        m_relay.waitForFinished(3000);
    }

    WaylandTrace trace()
    {
        readTrace();
        return WaylandTrace(m_log);
    }
    // Frames committed so far, on every output: quick to ask often.
    int commits()
    {
        readTrace();
        return m_commits;
    }

    // Frames drawn so far on the output of this name.
    int framesOn(const QString &output)
    {
        const WaylandTrace now = trace();
        const QMap<quint32, WaylandTrace::Output> outputs = now.outputs();
        int frames = 0;
        for (const WaylandTrace::Surface &surface : now.surfaces())
            if (outputs.value(surface.fullscreenOutput).name == output)
                frames += surface.frames.size();
        return frames;
    }

    // The zwlr_output_power_v1 the saver asked for the output of this name,
    // or 0.
    quint32 powerObjectOf(const QString &output)
    {
        if (!m_powerObjects.contains(output))
            for (const WaylandTrace::Output &known : trace().outputs())
                if (known.name == output && known.power)
                    m_powerObjects.insert(output, known.power);
        return m_powerObjects.value(output);
    }

    // Tells the saver what sway would: the output is now off (mode 0) or
    // on (mode 1).
    bool setPower(const QString &output, bool on)
    {
        return tell(powerObjectOf(output), on ? "0 1" : "0 0");
    }

    // Tells the saver what wlroots does when the output goes away or
    // another client controls its power: that its power object failed.
    bool failPower(const QString &output) { return tell(powerObjectOf(output), "1"); }

    qint64 pid() const { return m_saver.processId(); }
    qint64 cpuTicks() const { return cpuTicksOf(pid()); }

private:
    // Sends an event of the output power object: its opcode and argument.
    bool tell(quint32 power, const char *event)
    {
        if (!power)
            return false;
        m_relay.write(QByteArray::number(power) + ' ' + event + '\n');
        return m_relay.waitForReadyRead(5000) && m_relay.readLine().trimmed() == "ok";
    }
    void readTrace()
    {
        // Where a request read before was cut.
        const int from = std::max(0, m_log.size() - 7);
        m_log += m_saver.readAllStandardError();
        m_commits += m_log.mid(from).count(".commit(");
    }
    QString relaySocket() const { return m_folder.filePath(QStringLiteral("relay")); }

    QTemporaryDir m_folder;
    QProcess m_relay;
    KelvoraProcess m_saver;
    QByteArray m_log;
    int m_commits = 0;
    QHash<QString, quint32> m_powerObjects;
};
