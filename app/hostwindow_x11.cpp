#include "hostwindow.h"

#include <QX11Info>

#include <X11/Xlib.h>

namespace {

// A connection of our own to Qt's display: errors about a host that is gone
// arrive here and never on Qt's connection.
class HostConnection
{
public:
    HostConnection()
        : m_display(QX11Info::isPlatformX11() ? XOpenDisplay(XDisplayString(QX11Info::display())) : nullptr)
    {
    }
    ~HostConnection()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    HostConnection(const HostConnection &) = delete;
    HostConnection &operator=(const HostConnection &) = delete;

    Display *display() const { return m_display; }

private:
    Display *m_display;
};

Display *hostDisplay()
{
    static HostConnection connection;
    return connection.display();
}

// Xlib's default error handler ends the program; while a trap lives, an
// error only marks the calls made through it as failed.
class ErrorTrap
{
public:
    explicit ErrorTrap(Display *display)
        : m_display(display)
        , m_previousHandler(XSetErrorHandler(recordError))
    {
        s_failed = false;
    }
    ~ErrorTrap() { XSetErrorHandler(m_previousHandler); }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    bool succeeded() const
    {
        XSync(m_display, False);
        return !s_failed;
    }

private:
    static int recordError(Display *, XErrorEvent *)
    {
        s_failed = true;
        return 0;
    }

    static inline bool s_failed = false;
    Display *m_display;
    XErrorHandler m_previousHandler;
};

bool readAttributes(NativeWindow window, XWindowAttributes *attributes)
{
    Display *display = hostDisplay();
    if (!display || window == 0)
        return false;
    ErrorTrap trap(display);
    return XGetWindowAttributes(display, Window(window), attributes) && trap.succeeded();
}

}  // namespace

bool windowExists(NativeWindow window)
{
    XWindowAttributes attributes;
    return readAttributes(window, &attributes);
}

bool makeChildOf(NativeWindow child, NativeWindow parent)
{
    Display *display = hostDisplay();
    if (!display || child == 0 || parent == 0)
        return false;
    // The child may be a window Qt has only just asked for: make sure the
    // server has made it before another connection names it.
    XSync(QX11Info::display(), False);
    ErrorTrap trap(display);
    XReparentWindow(display, Window(child), Window(parent), 0, 0);
    return trap.succeeded();
}

ClientSize clientSizeOf(NativeWindow window)
{
    XWindowAttributes attributes;
    if (!readAttributes(window, &attributes))
        return {};
    return {attributes.width, attributes.height};
}
