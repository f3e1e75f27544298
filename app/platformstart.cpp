/*
 * Turns a failed platform start into one printed line and an exit code, and looks for installed Qt
 * plugins by file name.
 */
#include "platformstart.h"

#include <QCoreApplication>
#include <QDir>
#include <QtGui/qtguiglobal.h>

#include <cstdlib>

// Qt's warnings held so far say the same at length: they go unsaid.
PlatformStartGuard::PlatformStartGuard(const QString &platform)
    : m_hold([shown = quotedForMessage(platform.isEmpty() ? QStringLiteral(QT_QPA_DEFAULT_PLATFORM_NAME) : platform)] {
        printMessage(QStringLiteral("no window system to show on: the Qt platform %1 could not be started").arg(shown));
        // _Exit() runs no static destructors or exit handlers, and never returns to Qt.
        std::_Exit(1);
    })
{
}

bool qtPluginInstalled(const QString &kind, const QString &pattern)
{
    // A folder without a `kind` subfolder lists nothing and is passed over.
    const QStringList folders = QCoreApplication::libraryPaths();
    for (const QString &folder : folders)
        if (!QDir(folder + QLatin1Char('/') + kind).entryList({pattern}, QDir::Files).isEmpty())
            return true;
    return false;
}

bool waylandPluginInstalled()
{
    // Matches names such as libqwayland-egl.so and libqwayland-generic.so.
    return qtPluginInstalled(QStringLiteral("platforms"), QStringLiteral("*qwayland-*"));
}
