#include "hostwindow.h"

#include <QGuiApplication>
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
        s_errorCode = 0;
    }
    ~ErrorTrap() { XSetErrorHandler(m_previousHandler); }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    bool succeeded() const
    {
        XSync(m_display, False);
        return s_errorCode == 0;
    }
    std::string errorText() const
    {
        char text[128] = {};
        XGetErrorText(m_display, s_errorCode, text, sizeof text);
        return text;
    }

private:
    static int recordError(Display *, XErrorEvent *event)
    {
        s_errorCode = event->error_code;
        return 0;
    }

    static inline int s_errorCode = 0;
    Display *m_display;
    XErrorHandler m_previousHandler;
};

bool readAttributes(Display *display, NativeWindow window, XWindowAttributes *attributes)
{
    if (!display || window == 0)
        return false;
    ErrorTrap trap(display);
    return XGetWindowAttributes(display, Window(window), attributes) && trap.succeeded();
}

}  // namespace

std::string hostWindowsUnavailableReason()
{
    if (!QX11Info::isPlatformX11())
        return "it needs the X11 window system, and this session runs \""
            + QGuiApplication::platformName().toStdString() + "\"";
    if (!hostDisplay())
        return "no second connection to the X server could be opened";
    return {};
}

bool windowExists(NativeWindow window)
{
    XWindowAttributes attributes;
    return readAttributes(hostDisplay(), window, &attributes);
}

ClientSize clientSizeOf(NativeWindow window)
{
    XWindowAttributes attributes;
    if (!readAttributes(hostDisplay(), window, &attributes))
        return {};
    return {attributes.width, attributes.height};
}

// The X server is held on the toolkit's own connection, the one the GL
// driver draws through: the host's owner cannot destroy it (and our window
// with it) until the frame is out. Our second connection would wait for
// the hold, so the check goes through the toolkit's.
bool beginFrameInside(NativeWindow host)
{
    Display *display = QX11Info::display();
    if (!display || host == 0)
        return false;
    XGrabServer(display);
    XWindowAttributes attributes;
    if (readAttributes(display, host, &attributes))
        return true;
    endFrameInside();
    return false;
}

void endFrameInside()
{
    Display *display = QX11Info::display();
    XUngrabServer(display);
    XFlush(display);
}

std::string childWindowProblem(NativeWindow child, NativeWindow parent)
{
    Display *display = hostDisplay();
    if (!display)
        return "no connection to the X server";
    // Qt's connection may not have flushed the new window to the server yet.
    XSync(QX11Info::display(), False);
    ErrorTrap trap(display);
    Window root = 0, actualParent = 0, *children = nullptr;
    unsigned int count = 0;
    const bool queried = XQueryTree(display, Window(child), &root, &actualParent, &children, &count);
    if (children)
        XFree(children);
    if (!queried || !trap.succeeded())
        return "the X server did not make the preview's window (" + trap.errorText() + ")";
    if (actualParent != Window(parent))
        return "the preview's window is not inside it";
    return {};
}
