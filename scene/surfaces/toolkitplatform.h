#pragma once

#include <QGuiApplication>

// Whether the toolkit shows its windows through Wayland ("wayland",
// "wayland-egl", ...), where the compositor places surfaces and paces frames.
inline bool toolkitOnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
