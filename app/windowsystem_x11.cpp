#include "windowsystem.h"

#include "messagetext.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// Xlib prints a server's refusal on stderr itself, over two lines: the one
// line that says why is the caller's.
static Display *openDisplayQuietly(const char *name)
{
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (savedStderr >= 0 && nowhere >= 0)
        dup2(nowhere, STDERR_FILENO);
    Display *display = XOpenDisplay(name);
    if (savedStderr >= 0) {
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
    }
    if (nowhere >= 0)
        close(nowhere);
    return display;
}

std::string windowSystemUnreachableReason(const WindowSystemChoice &windowSystem)
{
    const std::string &platform = windowSystem.platform;
    const std::string &display = windowSystem.display;
    if (windowSystem.waylandForSession)
        return waylandUnreachableReason(display);
    // Other platforms (offscreen, wayland named by the user) are the
    // toolkit's to start or refuse.
    const bool x11 = platform.empty() || platform == "xcb" || platform.rfind("xcb:", 0) == 0;
    if (!x11)
        return {};
    if (display.empty() && !windowSystem.waylandUnused.empty())
        return "no display to show on: DISPLAY is not set, and this Wayland session is not used: "
            + windowSystem.waylandUnused;
    if (display.empty())
        return "no display to show on: neither WAYLAND_DISPLAY nor DISPLAY is set (Kelvora needs a Wayland or "
               "X11 session)";
    Display *opened = openDisplayQuietly(display.c_str());
    if (!opened)
        return "the X display " + quotedForMessage(QString::fromLocal8Bit(display.c_str())).toStdString()
            + " could not be opened: no X server there, or this user may not use it";
    XCloseDisplay(opened);
    return {};
}

// Here standard output is the terminal's, or wherever it was sent.
void useStartingConsoleForOutput()
{
}
