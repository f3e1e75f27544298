#include "muttersession.h"

QString MutterSession::unavailableReason()
{
    return CompositorSession::unavailableReason({"mutter", "dbus-run-session"});
}

MutterSession::MutterSession(const QList<QSize> &monitors)
{
    QStringList command{QStringLiteral("dbus-run-session"), QStringLiteral("--"), QStringLiteral("mutter"),
                        QStringLiteral("--headless"), QStringLiteral("--wayland"), QStringLiteral("--no-x11")};
    for (const QSize &size : monitors)
        command << QStringLiteral("--virtual-monitor") << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    start({}, command);
}
