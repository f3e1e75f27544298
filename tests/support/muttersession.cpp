/*
 * Starts mutter inside a D-Bus session made for it and passes the bus's address back to the test
 * through a file in the compositor's folder. The constructor reads that file once the base class
 * has seen the Wayland socket; userEnvironment() then hands socket and address to clients, and
 * setPowerSaveMode() is one such client.
 */
#include "muttersession.h"

#include <QDir>
#include <QFile>

QString MutterSession::unavailableReason()
{
    return CompositorSession::unavailableReason({"mutter", "dbus-run-session", "gdbus"});
}

MutterSession::MutterSession(const QList<QSize> &monitors)
{
    // The bus's address is written down before mutter starts, so it is
    // there once mutter's socket is.
    QStringList command{QStringLiteral("dbus-run-session"),
                        QStringLiteral("--"),
                        QStringLiteral("sh"),
                        QStringLiteral("-c"),
                        QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\" >\"$XDG_RUNTIME_DIR/bus\"; exec \"$@\""),
                        QStringLiteral("sh"),
                        QStringLiteral("mutter"),
                        QStringLiteral("--headless"),
                        QStringLiteral("--wayland"),
                        QStringLiteral("--no-x11")};
    for (const QSize &size : monitors)
        command << QStringLiteral("--virtual-monitor") << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    if (!start({}, command))
        return;
    QFile bus(QDir(compositorFolder()).filePath(QStringLiteral("bus")));
    // Trimming takes off the newline echo wrote, which would otherwise end up in the clients'
    // environment.
    if (bus.open(QIODevice::ReadOnly))
        m_busAddress = QString::fromUtf8(bus.readAll().trimmed());
    if (m_busAddress.isEmpty())
        fail(QStringLiteral("mutter's session bus has no address"));
}

QStringList MutterSession::userEnvironment() const
{
    return {QStringLiteral("WAYLAND_DISPLAY=") + environment().value(QStringLiteral("WAYLAND_DISPLAY")),
            QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + m_busAddress};
}

bool MutterSession::setPowerSaveMode(int mode) const
{
    // Set takes its value as a variant, which gdbus reads in angle brackets: mode 3 is sent as
    // <3>. The line's first element is the program to start, the rest its arguments.
    const QStringList line = asCompositorUser(
        userEnvironment(),
        {QStringLiteral("gdbus"), QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
         QStringLiteral("org.gnome.Mutter.DisplayConfig"), QStringLiteral("--object-path"),
         QStringLiteral("/org/gnome/Mutter/DisplayConfig"), QStringLiteral("--method"),
         QStringLiteral("org.freedesktop.DBus.Properties.Set"), QStringLiteral("org.gnome.Mutter.DisplayConfig"),
         QStringLiteral("PowerSaveMode"), QStringLiteral("<%1>").arg(mode)});
    QProcess gdbus;
    gdbus.start(line.first(), line.mid(1));
    // False also when gdbus does not start or takes over 10 seconds.
    return gdbus.waitForFinished(10000) && gdbus.exitStatus() == QProcess::NormalExit && gdbus.exitCode() == 0;
}
