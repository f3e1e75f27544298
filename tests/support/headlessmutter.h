#pragma once

// A headless GNOME mutter on a session bus of its own, and the saver on it
// with every Wayland request it makes written down: what the saver does
// while mutter has its monitors off.

#include "processcpu.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

// mutter will not run as root: a root test runs it, the saver and the
// session bus's tools as the user nobody, who owns nothing else.
inline const passwd *sessionUser()
{
    return geteuid() == 0 ? getpwnam("nobody") : nullptr;
}

// Runs `command` as the session's user with only `environment`.
inline QStringList asSessionUser(const QStringList &environment, const QStringList &command)
{
    QStringList line;
    if (const passwd *user = sessionUser())
        line << "setpriv" << QString("--reuid=%1").arg(user->pw_uid) << QString("--regid=%1").arg(user->pw_gid)
             << "--clear-groups";
    return line << "env" << "-i" << "PATH=/usr/bin:/bin" << environment << command;
}

// A headless mutter with one virtual monitor on a session bus of its own,
// each made by dbus-run-session; all of it goes, as one process group,
// with the test.
class HeadlessMutter
{
public:
    static QString unavailableReason()
    {
        for (const char *program : {"mutter", "dbus-run-session", "gdbus", "setpriv"})
            if (QStandardPaths::findExecutable(program).isEmpty())
                return QString("needs %1 (scripts/setup --test installs it)").arg(program);
        if (QDir(QLibraryInfo::location(QLibraryInfo::PluginsPath) + "/platforms")
                .entryList({"*qwayland-egl*"})
                .isEmpty())
            return "needs Qt's Wayland plugin (scripts/setup installs it)";
        if (geteuid() == 0 && !sessionUser())
            return "runs mutter as the user nobody when root, and there is no such user";
        return {};
    }

    HeadlessMutter()
    {
        const QString folder = m_folder.path();
        if (const passwd *user = sessionUser(); user && chown(qPrintable(folder), user->pw_uid, user->pw_gid) != 0)
            return;
        m_mutter.setWorkingDirectory(folder);
        m_mutter.setStandardOutputFile(file("mutter.log"));
        m_mutter.setProcessChannelMode(QProcess::MergedChannels);
        m_mutter.start("setsid", asSessionUser({"HOME=" + folder, "XDG_RUNTIME_DIR=" + folder},
                                               {"dbus-run-session", "--", "sh", "-c",
                                                "echo \"$DBUS_SESSION_BUS_ADDRESS\" > bus.tmp && mv bus.tmp bus; "
                                                "exec mutter --headless --wayland --no-x11 --virtual-monitor 640x480"}));
    }
    ~HeadlessMutter()
    {
        if (m_mutter.processId() > 0)
            kill(-pid_t(m_mutter.processId()), SIGTERM);
        m_mutter.waitForFinished(10000);
    }

    bool waitUntilReady()
    {
        return QTest::qWaitFor([this] { return QFile::exists(file("wayland-0")) && !busAddress().isEmpty(); },
                               20000);
    }
    QString file(const QString &name) const { return m_folder.filePath(name); }
    QString busAddress() const
    {
        QFile bus(file("bus"));
        return bus.open(QIODevice::ReadOnly) ? QString::fromUtf8(bus.readAll().trimmed()) : QString();
    }
    QStringList clientEnvironment() const
    {
        return {"HOME=" + m_folder.path(), "XDG_RUNTIME_DIR=" + m_folder.path(), "WAYLAND_DISPLAY=wayland-0",
                "XDG_SESSION_TYPE=wayland", "DBUS_SESSION_BUS_ADDRESS=" + busAddress()};
    }

    // What GNOME's power management does when the screens blank: 3 off, 0 on.
    bool setPowerSaveMode(int mode) const
    {
        QProcess gdbus;
        const QStringList line = asSessionUser(
            clientEnvironment(),
            {"gdbus", "call", "--session", "--dest", "org.gnome.Mutter.DisplayConfig", "--object-path",
             "/org/gnome/Mutter/DisplayConfig", "--method", "org.freedesktop.DBus.Properties.Set",
             "org.gnome.Mutter.DisplayConfig", "PowerSaveMode", QString("<%1>").arg(mode)});
        gdbus.start(line.first(), line.mid(1));
        return gdbus.waitForFinished(10000) && gdbus.exitCode() == 0;
    }

private:
    QTemporaryDir m_folder{QDir::tempPath() + "/kelvora-mutter-XXXXXX"};
    QProcess m_mutter;
};

// The saver on the compositor, every Wayland request it makes written down.
class TracedSaver
{
public:
    explicit TracedSaver(const HeadlessMutter &mutter)
        : m_trace(mutter.file("saver.trace"))
    {
        // A copy in the session's folder: the user nobody may not reach the build's.
        const QString program = mutter.file("Kelvora");
        QFile::copy(KELVORA_BINARY, program);
        m_saver.setWorkingDirectory(mutter.file(""));
        m_saver.setStandardOutputFile(m_trace);
        m_saver.setProcessChannelMode(QProcess::MergedChannels);
        const QStringList line = asSessionUser(
            mutter.clientEnvironment() << "WAYLAND_DEBUG=client" << "XDG_CONFIG_HOME=" + mutter.file("config"),
            {program, "/s"});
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
