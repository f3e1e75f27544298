/*
 * Runs an Xorg server on the dummy driver and lays out its outputs by running cvt and xrandr as
 * its clients. Construction waits until the server accepts connections, then places the monitors;
 * setMonitors changes that layout later on the same server. A failed start or tool leaves its
 * message in m_errorString, which nothing here clears, so isRunning() stays false from then on.
 */
#include "dummyxserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xlib.h>
#include <unistd.h>

QString DummyXServer::unavailableReason()
{
    if (geteuid() != 0)
        return QStringLiteral("needs root: Xorg with a configuration file of its own runs only as root");
    for (const char *tool : {"Xorg", "xrandr", "cvt"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("needs %1 (scripts/setup installs it)").arg(QLatin1String(tool));
    // Both output streams are read, so it does not matter which one Xorg prints its module path
    // to. The path may be a comma-separated list, and one folder with the driver is enough.
    QProcess xorg;
    xorg.start(QStringLiteral("Xorg"), {QStringLiteral("-showDefaultModulePath")});
    xorg.waitForFinished(10000);
    QString modules = QString::fromLocal8Bit(xorg.readAllStandardOutput() + xorg.readAllStandardError()).trimmed();
    if (modules.isEmpty())
        modules = QStringLiteral("/usr/lib/xorg/modules");
    for (const QString &folder : modules.split(QLatin1Char(',')))
        if (QFile::exists(folder + QStringLiteral("/drivers/dummy_drv.so")))
            return QString();
    return QStringLiteral("needs Xorg's dummy video driver (xserver-xorg-video-dummy) in %1/drivers").arg(modules);
}

DummyXServer::DummyXServer(const QList<QRect> &monitors)
{
    if (startServer())
        placeMonitors(monitors);
}

DummyXServer::~DummyXServer()
{
    // End of input ends the shell's cat, and its EXIT trap then stops Xorg and waits for it, so a
    // shell that has finished this way leaves no server behind.
    m_server.closeWriteChannel();
    if (!m_server.waitForFinished(10000))
        m_server.kill();
}

QProcessEnvironment DummyXServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    return environment;
}

static bool canConnect(const QString &display)
{
    Display *connection = XOpenDisplay(display.toLocal8Bit().constData());
    if (connection)
        XCloseDisplay(connection);
    return connection != nullptr;
}

bool DummyXServer::startServer()
{
    // Process id 1234 gives 90 + 34 = 124; if /tmp/.X124-lock exists, 125 is tried next. Tests
    // running side by side thus tend to start from different numbers.
    int number = 90 + int(QCoreApplication::applicationPid() % 400);
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
        ++number;
    m_display = QStringLiteral(":%1").arg(number);

    // The server lives as long as the pipe to its shell: when the test ends,
    // even by a crash, the pipe closes and the shell stops the server.
    const QString log = m_folder.filePath(QStringLiteral("Xorg.log"));
    // The second sh becomes $0 and what follows it "$@", Xorg's arguments. Without -noreset the
    // server would reset whenever its last client leaves, as happens after a probe or between two
    // tools.
    m_server.start(QStringLiteral("sh"),
                   {QStringLiteral("-c"),
                    QStringLiteral("Xorg \"$@\" </dev/null >/dev/null 2>&1 & server=$!; "
                                   "trap 'kill $server; wait $server' EXIT; cat >/dev/null"),
                    QStringLiteral("sh"), m_display, QStringLiteral("-config"),
                    QStringLiteral(KELVORA_DUMMY_XORG_CONF),
                    QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-logfile"), log});
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000) {
        if (canConnect(m_display))
            return true;
        QThread::msleep(50);
    }
    m_errorString = QStringLiteral("Xorg %1 did not accept connections; see %2").arg(m_display, log);
    // The message names the log inside this folder, so the folder must outlive the object.
    m_folder.setAutoRemove(false);
    return false;
}

bool DummyXServer::setMonitors(const QList<QRect> &monitors)
{
    // Must come before placeMonitors, which overwrites the old count. Going from three monitors to
    // one switches off DUMMY1 and DUMMY2; a longer list switches off nothing.
    QStringList off;
    for (int i = monitors.size(); i < m_monitorCount; ++i)
        off << QStringLiteral("--output") << QStringLiteral("DUMMY%1").arg(i) << QStringLiteral("--off");
    if (!off.isEmpty() && !runTool(QStringLiteral("xrandr"), off))
        return false;
    return placeMonitors(monitors);
}

bool DummyXServer::placeMonitors(const QList<QRect> &monitors)
{
    m_monitorCount = monitors.size();
    QStringList placement;
    for (int i = 0; i < monitors.size(); ++i) {
        const QRect &monitor = monitors.at(i);
        QByteArray modeline;
        if (!runTool(QStringLiteral("cvt"),
                     {QString::number(monitor.width()), QString::number(monitor.height()), QStringLiteral("60")},
                     &modeline))
            return false;
        // "Modeline "1024x768_60.00"  63.50  1024 ..." -> name and timings
        const QString line = QString::fromLatin1(modeline).section(QLatin1Char('\n'), -2, -2);
        // Dropping the first word and the quotes leaves 1024x768_60.00, 63.50, 1024 and so on;
        // double spaces would otherwise give empty parts. Element 0 then gets a name made from the
        // size alone.
        QStringList mode = line.section(QLatin1Char(' '), 1).remove(QLatin1Char('"')).split(
            QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString output = QStringLiteral("DUMMY%1").arg(i);
        const QString name = QStringLiteral("kelvora%1x%2").arg(monitor.width()).arg(monitor.height());
        mode[0] = name;
        // xrandr refuses a mode that exists already.
        if (!m_modes.contains(name)) {
            if (!runTool(QStringLiteral("xrandr"), QStringList{QStringLiteral("--newmode")} + mode))
                return false;
            m_modes.append(name);
        }
        // Making a mode does not tie it to an output, so it is attached even when an earlier
        // monitor made it.
        if (!runTool(QStringLiteral("xrandr"), {QStringLiteral("--addmode"), output, name}))
            return false;
        // QRect(1024, 0, 800, 600) at index 1 adds --output DUMMY1 --mode kelvora800x600 --pos
        // 1024x0.
        placement << QStringLiteral("--output") << output << QStringLiteral("--mode") << name
                  << QStringLiteral("--pos")
                  << QStringLiteral("%1x%2").arg(monitor.x()).arg(monitor.y());
    }
    // The server only reports the new monitors to clients after a re-probe.
    return runTool(QStringLiteral("xrandr"), placement) && runTool(QStringLiteral("xrandr"), {QStringLiteral("-q")});
}

bool DummyXServer::runTool(const QString &program, const QStringList &arguments, QByteArray *output)
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(program, arguments);
    const bool ok = tool.waitForFinished(15000) && tool.exitStatus() == QProcess::NormalExit
        && tool.exitCode() == 0;
    if (output)
        *output = tool.readAllStandardOutput();
    // Only the first failure is kept; later ones may just follow from it.
    if (!ok && m_errorString.isEmpty())
        m_errorString = QStringLiteral("%1 %2 failed: %3")
                            .arg(program, arguments.join(QLatin1Char(' ')),
                                 QString::fromLocal8Bit(tool.readAllStandardError()));
    return ok;
}
