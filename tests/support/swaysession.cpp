/*
 * Runs a headless sway for tests and drives it through command-line tools and a helper process for
 * the pointer. The constructor starts the compositor and then the input devices, because
 * everything after startCompositor needs the socket path it stores in m_swaySocket. Queries go
 * through runMessage to swaymsg and are parsed from JSON, while pictures of an output come from
 * grim. Pointer commands instead travel over the standard input and output of one process that
 * lives as long as the session.
 */
#include "swaysession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

QString SwaySession::unavailableReason()
{
    return CompositorSession::unavailableReason({"sway", "swaymsg", "swaybg", "grim", "wtype", "swayidle"});
}

SwaySession::SwaySession(const QList<QSize> &outputs)
{
    if (startCompositor(outputs))
        startDevices();
}

SwaySession::~SwaySession()
{
    // Both helpers are clients of the compositor, so they end here, before the base class's
    // destructor runs.
    for (QProcess *device : {&m_keyboard, &m_pointer}) {
        device->kill();
        device->waitForFinished(3000);
    }
}

static QString configFor(const QList<QSize> &outputs)
{
    // The status text has the bar's own green, so it cannot be seen and the bar is one flat
    // colour. The status command prints once and then sleeps, which leaves the bar unchanged.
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
    // Each output starts where the one before it ends: sizes 800x600 and 1024x768 give HEADLESS-1
    // at 0 0 and HEADLESS-2 at 800 0.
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

bool SwaySession::startCompositor(const QList<QSize> &outputs)
{
    const QString config = writeFile(QStringLiteral("config"), configFor(outputs).toUtf8());
    if (config.isEmpty())
        return fail(QStringLiteral("cannot write sway's config"));
    if (!start({QStringLiteral("WLR_BACKENDS=headless"), QStringLiteral("WLR_RENDERER=pixman"),
                QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"), QStringLiteral("WLR_HEADLESS_OUTPUTS=%1").arg(outputs.size())},
               {QStringLiteral("sway"), QStringLiteral("-c"), config}))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000 && m_swaySocket.isEmpty()) {
        QThread::msleep(50);
        // The socket's name varies with the process, hence the pattern; QDir::System is needed
        // because Qt lists sockets as system files.
        const QStringList found = QDir(compositorFolder()).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System | QDir::Files);
        if (!found.isEmpty())
            m_swaySocket = QDir(compositorFolder()).filePath(found.first());
    }
    // Ready once every output shows its desktop, drawn by the background
    // and bar clients.
    while (waited.elapsed() < 20000 && outputNames().size() == outputs.size()) {
        bool drawn = true;
        // Once one output is not drawn, the others are not grabbed in this round.
        for (const QString &output : outputNames())
            drawn = drawn && showsDesktop(grab(output));
        if (drawn)
            return true;
        QThread::msleep(100);
    }
    return fail(QStringLiteral("sway did not start with %1 outputs showing their desktop").arg(outputs.size()));
}

bool SwaySession::startDevices()
{
    // wtype's keyboard stays in the seat while it waits to type.
    m_keyboard.setProcessEnvironment(environment());
    // The delay is in milliseconds, so Shift_L would be typed only after an hour.
    m_keyboard.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("3600000"),
                                               QStringLiteral("-k"), QStringLiteral("Shift_L")});
    m_pointer.setProcessEnvironment(environment());
    m_pointer.start(QStringLiteral(KELVORA_VIRTUAL_POINTER), QStringList());
    // The helper prints "ready" after a roundtrip to the compositor, so by then its pointer has
    // been created there.
    if (!m_pointer.waitForReadyRead(10000) || m_pointer.readLine().trimmed() != "ready") {
        return fail(QStringLiteral("the virtual pointer did not start: %1")
                        .arg(QString::fromLocal8Bit(m_pointer.readAllStandardError())));
    }
    // Both show as capabilities of the seat before anything is tested.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        QByteArray inputs;
        runMessage({QStringLiteral("-t"), QStringLiteral("get_inputs")}, &inputs);
        // The quotes make this match a whole JSON string such as a device's type, not a part of a
        // longer device name.
        if (inputs.contains("\"keyboard\"") && inputs.contains("\"pointer\""))
            return true;
        QThread::msleep(50);
    }
    return fail(QStringLiteral("the virtual keyboard and pointer did not join the seat"));
}

QProcessEnvironment SwaySession::environment() const
{
    QProcessEnvironment environment = CompositorSession::environment();
    environment.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    return environment;
}

QStringList SwaySession::outputNames() const
{
    QByteArray json;
    // Empty on failure too, so callers cannot tell that from having no active output.
    if (!const_cast<SwaySession *>(this)->runMessage({QStringLiteral("-t"), QStringLiteral("get_outputs")}, &json))
        return {};
    QStringList names;
    for (const QJsonValue &output : QJsonDocument::fromJson(json).array())
        if (output[QStringLiteral("active")].toBool())
            names << output[QStringLiteral("name")].toString();
    // Sorted as text: HEADLESS-10 comes before HEADLESS-2.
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
    // A null rectangle for an unknown name or a failed query; uniting it with others in layoutSize
    // changes nothing.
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
    // A failed grab or unreadable data gives a null image, which covered() reports as not covered.
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

bool SwaySession::covered(const QString &output)
{
    const QImage image = grab(output);
    return !image.isNull() && !showsDesktop(image);
}

QJsonObject SwaySession::tree()
{
    QByteArray json;
    runMessage({QStringLiteral("-t"), QStringLiteral("get_tree")}, &json);
    return QJsonDocument::fromJson(json).object();
}

static void collectPids(const QJsonObject &node, QList<qint64> *pids)
{
    // One entry per window, so a process with two windows appears twice.
    if (node.contains(QStringLiteral("pid")))
        pids->append(node[QStringLiteral("pid")].toVariant().toLongLong());
    // sway keeps floating windows in a list apart from the tiled ones.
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
    // sway picks the new output's name, so it is found as the one missing from this list. The
    // right edge is also measured first, before the new output can widen the layout.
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
    // One reply is read per command, which keeps the two in step; an unknown command ends the
    // helper, so no "ok" comes.
    m_pointer.write(command.toUtf8() + '\n');
    return m_pointer.waitForReadyRead(5000) && m_pointer.readLine().trimmed() == "ok";
}

bool SwaySession::pointerInto(const QString &output)
{
    const QRect area = outputArea(output);
    const QSize layout = layoutSize();
    // The position is given relative to the whole layout: for the second of two 800x600 outputs
    // the centre is 1199,299 and the command "to 1216 310 1600 600".
    return pointer(QStringLiteral("to %1 %2 %3 %4")
                       .arg(area.center().x() + 17)
                       .arg(area.center().y() + 11)
                       .arg(layout.width())
                       .arg(layout.height()));
}
