/*
 * Runs a Wayland compositor for the length of a test. start() launches it through a shell that
 * holds a pipe to the test, and succeeds once a socket appears in the session's folder;
 * environment() then points clients to that socket, and runTool() runs a program with it. Closing
 * the pipe, as the destructor does, ends the compositor. When the test runs as root, the folder,
 * its files and the compositor go to the user nobody.
 */
#include "compositorsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

// nobody owns nothing else, so it is the user to run a compositor as.
static const passwd *compositorUser()
{
    // Null means that no change of user is needed or, as root, that there is no such user;
    // unavailableReason() tells the two apart by checking for root first.
    return geteuid() == 0 ? getpwnam("nobody") : nullptr;
}

QString CompositorSession::unavailableReason(std::initializer_list<const char *> programs)
{
    for (const char *program : programs)
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            return QStringLiteral("needs %1 (scripts/setup --test installs it)").arg(QLatin1String(program));
    if (QDir(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"))
            .entryList({QStringLiteral("*qwayland-egl*")})
            .isEmpty())
        return QStringLiteral("needs Qt's Wayland plugin (qtwayland5; scripts/setup installs it)");
    if (geteuid() == 0 && (!compositorUser() || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()))
        return QStringLiteral("runs the compositor as the user nobody when root, and there is no such user or no "
                              "setpriv");
    return QString();
}

CompositorSession::~CompositorSession()
{
    // The session's shell stops the compositor once its pipe closes.
    m_compositor.closeWriteChannel();
    if (!m_compositor.waitForFinished(10000))
        m_compositor.kill();
}

QString CompositorSession::writeFile(const QString &name, const QByteArray &contents)
{
    QFile file(m_compositorFolder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return QString();
    file.close();
    if (const passwd *user = compositorUser(); user && chown(qPrintable(file.fileName()), user->pw_uid, user->pw_gid) != 0)
        return QString();
    return file.fileName();
}

static QString firstEntry(const QString &folder, const QString &pattern)
{
    // QDir::System is what lets sockets be listed.
    const QStringList found = QDir(folder).entryList({pattern}, QDir::System | QDir::Files);
    return found.isEmpty() ? QString() : QDir(folder).filePath(found.first());
}

QStringList CompositorSession::asCompositorUser(const QStringList &environment, const QStringList &command) const
{
    const QString folder = m_compositorFolder.path();
    QStringList line;
    if (const passwd *user = compositorUser())
        line << QStringLiteral("setpriv") << QStringLiteral("--reuid=%1").arg(user->pw_uid)
             << QStringLiteral("--regid=%1").arg(user->pw_gid) << QStringLiteral("--clear-groups");
    // env -i keeps the variables of the tester's own session out, and XDG_RUNTIME_DIR makes the
    // compositor put its socket where start() looks. `environment` comes after the fixed settings,
    // so it can override them.
    return line << QStringLiteral("env") << QStringLiteral("-i") << QStringLiteral("PATH=/usr/bin:/bin")
                << QStringLiteral("HOME=") + folder << QStringLiteral("XDG_RUNTIME_DIR=") + folder << environment
                << command;
}

bool CompositorSession::start(const QStringList &environment, const QStringList &command)
{
    const QString folder = m_compositorFolder.path();
    if (const passwd *user = compositorUser(); user && chown(qPrintable(folder), user->pw_uid, user->pw_gid) != 0)
        return fail(QStringLiteral("cannot give %1 to nobody").arg(folder));
    // The compositor lives as long as the pipe to its shell: when the test
    // ends, even by a crash, the pipe closes and the shell stops it, with
    // whatever it started (a session bus, a bar), as one process group,
    // and waits for all of it to be gone.
    const QString log = m_compositorFolder.filePath(QStringLiteral("compositor.log"));
    // setsid makes the compositor the leader of a new group numbered $compositor, which is why the
    // trap can signal -$compositor. cat blocks until the pipe closes, and the shell's exit after
    // it runs the trap. The last `sh` only fills $0, so "$@" is exactly the command.
    m_compositor.start(QStringLiteral("sh"),
                       QStringList{QStringLiteral("-c"),
                                   QStringLiteral("setsid \"$@\" </dev/null >'%1' 2>&1 & compositor=$!; "
                                                  "trap 'kill -- -$compositor; wait $compositor; "
                                                  "while kill -0 -- -$compositor; do sleep 0.1; done 2>/dev/null' EXIT; "
                                                  "cat >/dev/null")
                                       .arg(log),
                                   QStringLiteral("sh")}
                           + asCompositorUser(environment, command));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000 && m_waylandSocket.isEmpty()) {
        QThread::msleep(50);
        // The pattern has to match the whole name, so wayland-0.lock is passed over.
        m_waylandSocket = firstEntry(folder, QStringLiteral("wayland-[0-9]"));
    }
    return !m_waylandSocket.isEmpty() || fail(QStringLiteral("%1 made no Wayland socket").arg(command.first()));
}

// Keeps the folder, so the log named in the message outlives the test, and returns false so that a
// caller can end with `return fail(...)`.
bool CompositorSession::fail(const QString &why)
{
    m_errorString = why + QStringLiteral("; see %1").arg(m_compositorFolder.filePath(QStringLiteral("compositor.log")));
    m_compositorFolder.setAutoRemove(false);
    return false;
}

qint64 CompositorSession::compositorPid() const
{
    // setpriv and env each run the next program in their own process.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(m_compositor.processId()));
    if (!children.open(QIODevice::ReadOnly))
        return 0;
    // The shell starts the compositor before cat, so it is the first child listed. With no child
    // the empty text converts to 0, the same answer as for a file that cannot be opened.
    return children.readAll().trimmed().split(' ').value(0).toLongLong();
}

QProcessEnvironment CompositorSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each of these could steer a client away from the session: to X11, another Qt platform, an
    // inherited connection or another shell protocol.
    for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET", "QT_WAYLAND_SHELL_INTEGRATION"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_clientFolder.path());
    // This is a path with its folder, so clients find the socket although XDG_RUNTIME_DIR names a
    // different folder.
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandSocket);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    return environment;
}

// Needs an image with 32 bits per pixel, as lines are read as QRgb. One exact match, alpha
// included, is enough; an empty image gives false.
bool CompositorSession::showsDesktop(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == background || line[x] == bar)
                return true;
    }
    return false;
}

bool CompositorSession::runTool(const QString &program, const QStringList &arguments, QByteArray *output,
                                const QString &folder)
{
    QProcess tool;
    QProcessEnvironment toolEnvironment = environment();
    // Keeps a library preloaded into the test out of the tool.
    toolEnvironment.remove(QStringLiteral("LD_PRELOAD"));
    tool.setProcessEnvironment(toolEnvironment);
    tool.setWorkingDirectory(folder);
    tool.start(program, arguments);
    // Also false when the program could not be started. `output` is then left untouched, while a
    // tool that ends with an error code still fills it.
    if (!tool.waitForFinished(15000)) {
        tool.kill();
        tool.waitForFinished(3000);
        return false;
    }
    const bool ok = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (output)
        *output = tool.readAllStandardOutput();
    return ok;
}
