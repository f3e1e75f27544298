#include "swaysession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

static constexpr QRgb background = qRgb(255, 0, 255);
static constexpr QRgb bar = qRgb(0, 255, 0);

// Sway will not run as root; nobody owns nothing else, so it is the user to
// run it as.
static const passwd *compositorUser()
{
    return geteuid() == 0 ? getpwnam("nobody") : nullptr;
}

QString SwaySession::unavailableReason()
{
    for (const char *tool : {"sway", "swaymsg", "swaybg", "grim", "wtype", "swayidle"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("needs %1 (scripts/setup --test installs it)").arg(QLatin1String(tool));
    if (QDir(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"))
            .entryList({QStringLiteral("*qwayland-egl*")})
            .isEmpty())
        return QStringLiteral("needs Qt's Wayland plugin (qtwayland5; scripts/setup installs it)");
    if (geteuid() == 0 && (!compositorUser() || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()))
        return QStringLiteral("runs sway as the user nobody when root, and there is no such user or no setpriv");
    return QString();
}

SwaySession::SwaySession(const QList<QSize> &outputs)
{
    if (startCompositor(outputs))
        startDevices();
}

SwaySession::~SwaySession()
{
    for (QProcess *device : {&m_keyboard, &m_pointer}) {
        device->kill();
        device->waitForFinished(3000);
    }
    // The compositor's shell stops it once its pipe closes.
    m_compositor.closeWriteChannel();
    if (!m_compositor.waitForFinished(10000))
        m_compositor.kill();
}

static QString configFor(const QList<QSize> &outputs)
{
    QString config = QStringLiteral(
        "xwayland disable\n"
        "output * bg #ff00ff solid_color\n"
        "bar {\n"
        "    position top\n"
        "    workspace_buttons no\n"
        "    status_command while echo desktop; do sleep 60; done\n"
        "    colors {\n"
        "        background #00ff00\n"
        "        statusline #00ff00\n"
        "    }\n"
        "}\n");
    int x = 0;
    for (int i = 0; i < outputs.size(); ++i) {
        config += QStringLiteral("output HEADLESS-%1 mode %2x%3 position %4 0\n")
                      .arg(i + 1)
                      .arg(outputs.at(i).width())
                      .arg(outputs.at(i).height())
                      .arg(x);
        x += outputs.at(i).width();
    }
    return config;
}

static QString firstEntry(const QString &folder, const QString &pattern)
{
    const QStringList found = QDir(folder).entryList({pattern}, QDir::System | QDir::Files);
    return found.isEmpty() ? QString() : QDir(folder).filePath(found.first());
}

bool SwaySession::startCompositor(const QList<QSize> &outputs)
{
    const QString folder = m_compositorFolder.path();
    QFile config(m_compositorFolder.filePath(QStringLiteral("config")));
    if (!config.open(QIODevice::WriteOnly) || config.write(configFor(outputs).toUtf8()) < 0) {
        m_errorString = QStringLiteral("cannot write %1").arg(config.fileName());
        return false;
    }
    config.close();

    QStringList command;
    if (const passwd *user = compositorUser()) {
        if (chown(qPrintable(folder), user->pw_uid, user->pw_gid) != 0
            || chown(qPrintable(config.fileName()), user->pw_uid, user->pw_gid) != 0) {
            m_errorString = QStringLiteral("cannot give %1 to nobody").arg(folder);
            return false;
        }
        command << QStringLiteral("setpriv") << QStringLiteral("--reuid=%1").arg(user->pw_uid)
                << QStringLiteral("--regid=%1").arg(user->pw_gid) << QStringLiteral("--clear-groups");
    }
    // Nothing of the test's environment (sanitizer preloads among it).
    command << QStringLiteral("env") << QStringLiteral("-i") << QStringLiteral("PATH=/usr/bin:/bin")
            << QStringLiteral("HOME=") + folder << QStringLiteral("XDG_RUNTIME_DIR=") + folder
            << QStringLiteral("WLR_BACKENDS=headless") << QStringLiteral("WLR_RENDERER=pixman")
            << QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1")
            << QStringLiteral("WLR_HEADLESS_OUTPUTS=%1").arg(outputs.size()) << QStringLiteral("sway")
            << QStringLiteral("-c") << config.fileName();
    // Sway lives as long as the pipe to its shell: when the test ends, even
    // by a crash, the pipe closes and the shell stops it.
    const QString log = m_compositorFolder.filePath(QStringLiteral("sway.log"));
    m_compositor.start(QStringLiteral("sh"),
                       QStringList{QStringLiteral("-c"),
                                   QStringLiteral("\"$@\" </dev/null >'%1' 2>&1 & sway=$!; "
                                                  "trap 'kill $sway; wait $sway' EXIT; cat >/dev/null")
                                       .arg(log),
                                   QStringLiteral("sh")}
                           + command);

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000 && (m_waylandSocket.isEmpty() || m_swaySocket.isEmpty())) {
        QThread::msleep(50);
        m_waylandSocket = firstEntry(folder, QStringLiteral("wayland-[0-9]"));
        m_swaySocket = firstEntry(folder, QStringLiteral("sway-ipc.*.sock"));
    }
    // Ready once every output shows its desktop, drawn by the background
    // and bar clients.
    while (waited.elapsed() < 20000 && outputNames().size() == outputs.size()) {
        bool drawn = true;
        for (const QString &output : outputNames())
            drawn = drawn && showsDesktop(grab(output));
        if (drawn)
            return true;
        QThread::msleep(100);
    }
    m_errorString = QStringLiteral("sway did not start with %1 outputs showing their desktop; see %2")
                        .arg(outputs.size())
                        .arg(log);
    m_compositorFolder.setAutoRemove(false);
    return false;
}

bool SwaySession::startDevices()
{
    // wtype's keyboard stays in the seat while it waits to type.
    m_keyboard.setProcessEnvironment(environment());
    m_keyboard.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("3600000"),
                                               QStringLiteral("-k"), QStringLiteral("Shift_L")});
    m_pointer.setProcessEnvironment(environment());
    m_pointer.start(QStringLiteral(KELVORA_VIRTUAL_POINTER), QStringList());
    if (!m_pointer.waitForReadyRead(10000) || m_pointer.readLine().trimmed() != "ready") {
        m_errorString = QStringLiteral("the virtual pointer did not start: %1")
                            .arg(QString::fromLocal8Bit(m_pointer.readAllStandardError()));
        return false;
    }
    // Both show as capabilities of the seat before anything is tested.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        QByteArray inputs;
        runMessage({QStringLiteral("-t"), QStringLiteral("get_inputs")}, &inputs);
        if (inputs.contains("\"keyboard\"") && inputs.contains("\"pointer\""))
            return true;
        QThread::msleep(50);
    }
    m_errorString = QStringLiteral("the virtual keyboard and pointer did not join the seat");
    return false;
}

qint64 SwaySession::compositorPid() const
{
    // setpriv and env each run the next program in their own process.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(m_compositor.processId()));
    if (!children.open(QIODevice::ReadOnly))
        return 0;
    return children.readAll().trimmed().split(' ').value(0).toLongLong();
}

QProcessEnvironment SwaySession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET", "QT_WAYLAND_SHELL_INTEGRATION"})
        environment.remove(QLatin1String(name));
    // A runtime folder of the client's own user, as a session has; the
    // compositor's socket named by its full path.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_clientFolder.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandSocket);
    environment.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    return environment;
}

QStringList SwaySession::outputNames() const
{
    QByteArray json;
    if (!const_cast<SwaySession *>(this)->runMessage({QStringLiteral("-t"), QStringLiteral("get_outputs")}, &json))
        return {};
    QStringList names;
    for (const QJsonValue &output : QJsonDocument::fromJson(json).array())
        if (output[QStringLiteral("active")].toBool())
            names << output[QStringLiteral("name")].toString();
    names.sort();
    return names;
}

QRect SwaySession::outputArea(const QString &name) const
{
    QByteArray json;
    const_cast<SwaySession *>(this)->runMessage({QStringLiteral("-t"), QStringLiteral("get_outputs")}, &json);
    for (const QJsonValue &output : QJsonDocument::fromJson(json).array()) {
        if (output[QStringLiteral("name")].toString() != name)
            continue;
        const QJsonObject rect = output[QStringLiteral("rect")].toObject();
        return QRect(rect[QStringLiteral("x")].toInt(), rect[QStringLiteral("y")].toInt(),
                     rect[QStringLiteral("width")].toInt(), rect[QStringLiteral("height")].toInt());
    }
    return {};
}

QSize SwaySession::layoutSize() const
{
    QRect all;
    for (const QString &name : outputNames())
        all |= outputArea(name);
    return all.size();
}

QImage SwaySession::grab(const QString &output)
{
    QByteArray png;
    if (!runTool(QStringLiteral("grim"), {QStringLiteral("-o"), output, QStringLiteral("-")}, &png))
        return {};
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

bool SwaySession::covered(const QString &output)
{
    const QImage image = grab(output);
    return !image.isNull() && !showsDesktop(image);
}

bool SwaySession::showsDesktop(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == background || line[x] == bar)
                return true;
    }
    return false;
}

QJsonObject SwaySession::tree()
{
    QByteArray json;
    runMessage({QStringLiteral("-t"), QStringLiteral("get_tree")}, &json);
    return QJsonDocument::fromJson(json).object();
}

static void collectPids(const QJsonObject &node, QList<qint64> *pids)
{
    if (node.contains(QStringLiteral("pid")))
        pids->append(node[QStringLiteral("pid")].toVariant().toLongLong());
    for (const char *children : {"nodes", "floating_nodes"})
        for (const QJsonValue &child : node[QLatin1String(children)].toArray())
            collectPids(child.toObject(), pids);
}

QList<qint64> SwaySession::viewPids()
{
    QList<qint64> pids;
    collectPids(tree(), &pids);
    return pids;
}

bool SwaySession::runMessage(const QStringList &arguments, QByteArray *output)
{
    return runTool(QStringLiteral("swaymsg"), QStringList{QStringLiteral("-r")} + arguments, output);
}

QString SwaySession::addOutput(const QSize &size)
{
    const QStringList before = outputNames();
    const int right = layoutSize().width();
    if (!runMessage({QStringLiteral("create_output")}))
        return {};
    QStringList added;
    QElapsedTimer waited;
    waited.start();
    while (added.isEmpty() && waited.elapsed() < 5000) {
        added = outputNames();
        for (const QString &name : before)
            added.removeAll(name);
    }
    if (added.isEmpty())
        return {};
    if (!runMessage({QStringLiteral("output"), added.first(), QStringLiteral("mode"),
                     QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("position"),
                     QString::number(right), QStringLiteral("0")}))
        return {};
    return added.first();
}

bool SwaySession::pressKey()
{
    return runTool(QStringLiteral("wtype"), {QStringLiteral("-k"), QStringLiteral("space")});
}

bool SwaySession::pointer(const QString &command)
{
    m_pointer.write(command.toUtf8() + '\n');
    return m_pointer.waitForReadyRead(5000) && m_pointer.readLine().trimmed() == "ok";
}

bool SwaySession::pointerInto(const QString &output)
{
    const QRect area = outputArea(output);
    const QSize layout = layoutSize();
    return pointer(QStringLiteral("to %1 %2 %3 %4")
                       .arg(area.center().x() + 17)
                       .arg(area.center().y() + 11)
                       .arg(layout.width())
                       .arg(layout.height()));
}

bool SwaySession::runTool(const QString &program, const QStringList &arguments, QByteArray *output)
{
    QProcess tool;
    QProcessEnvironment toolEnvironment = environment();
    toolEnvironment.remove(QStringLiteral("LD_PRELOAD"));
    tool.setProcessEnvironment(toolEnvironment);
    tool.start(program, arguments);
    const bool ok = tool.waitForFinished(15000) && tool.exitStatus() == QProcess::NormalExit
        && tool.exitCode() == 0;
    if (output)
        *output = tool.readAllStandardOutput();
    return ok;
}
