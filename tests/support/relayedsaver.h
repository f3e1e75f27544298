#pragma once

#include "kelvoraprocess.h"
#include "processcpu.h"
#include "swaysession.h"
#include "waylandtrace.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

// The saver on sway, every Wayland request it makes written down, its
// connection relayed (waylandrelay.c) so that it can be told what sway
// would tell of an output turned off or on. Debian 12's wlroots cannot
// turn a headless output off ("output ... dpms off" fails), so sway always
// answers "on"; the relay changes the mode in sway's answers.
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
    // The trace as the protocol's debug output wrote it.
    QString traceText()
    {
        readTrace();
        return QString::fromLatin1(m_log);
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

    // Whether the saver has asked for the power of the output of this name.
    bool askedPowerOf(const QString &output)
    {
        const QMap<quint32, WaylandTrace::Output> outputs = trace().outputs();
        return std::any_of(outputs.begin(), outputs.end(),
                           [&](const WaylandTrace::Output &known) { return known.name == output && known.power; });
    }

    // From the saver's next asking on, sway's answers tell it what a
    // compositor that can turn the output off would: off (mode 0) or on.
    bool setPower(const QString &output, bool on)
    {
        readTrace();
        const QRegularExpression manager(QStringLiteral("zwlr_output_power_manager_v1@(\\d+)\\."));
        const QRegularExpressionMatch asked = manager.match(QString::fromLatin1(m_log));
        const quint32 wlOutput = outputId(output);
        if (!asked.hasMatch() || !wlOutput)
            return false;
        m_relay.write(asked.captured(1).toLatin1() + ' ' + QByteArray::number(wlOutput) + (on ? " 1\n" : " 0\n"));
        return m_relay.waitForReadyRead(5000) && m_relay.readLine().trimmed() == "ok";
    }

    qint64 pid() const { return m_saver.processId(); }
    qint64 cpuNanoseconds() const { return cpuNanosecondsOf(pid()); }

private:
    // The wl_output the saver knows by this name, or 0.
    quint32 outputId(const QString &name)
    {
        const QMap<quint32, WaylandTrace::Output> outputs = trace().outputs();
        for (auto output = outputs.begin(); output != outputs.end(); ++output)
            if (output->name == name)
                return output.key();
        return 0;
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
};
