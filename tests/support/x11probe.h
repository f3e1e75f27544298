#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

typedef struct _XDisplay Display;

// Looks at and pokes another process's windows through a connection of the
// test's own, as a window manager or the user would.
class X11Probe
{
public:
    explicit X11Probe(const QString &display = QString());
    ~X11Probe();
    X11Probe(const X11Probe &) = delete;
    X11Probe &operator=(const X11Probe &) = delete;

    bool isConnected() const { return m_display != nullptr; }
    Display *display() const { return m_display; }

    // Mapped top-level windows whose _NET_WM_PID is `pid`.
    QList<unsigned long> windowsOfProcess(qint64 pid) const;
    QRect geometry(unsigned long window) const;
    // Where the process's top-level windows are, left to right.
    QList<QRect> areasOfProcess(qint64 pid) const;
    // The process's top-level window at exactly `area`, or 0.
    unsigned long windowOfProcessAt(qint64 pid, const QRect &area) const;
    unsigned long parent(unsigned long window) const;
    // The window's pixels as the server holds them.
    QImage grab(unsigned long window) const;
    QList<unsigned long> children(unsigned long window) const;
    // Position within the parent, and size.
    QRect placement(unsigned long window) const;

    // A mapped black top-level window, as a screen-saver host would give a
    // program to draw into. A reserved id lets a test name it before it exists.
    unsigned long reserveWindowId() const;
    unsigned long createHostWindow(const QSize &size, unsigned long reservedId = 0) const;
    // A window that takes input but shows nothing: no window that draws can
    // be made inside it.
    unsigned long createInputOnlyWindow(const QSize &size) const;
    void destroyWindow(unsigned long window) const;
    // The window's title as a window manager shows it: _NET_WM_NAME, else WM_NAME.
    QString title(unsigned long window) const;

    // WM_CLIENT_LEADER: the hidden window that stands for the program's
    // connection to the X server (Qt makes one per connection), or 0. It
    // goes when the program closes its connection or ends.
    unsigned long clientLeader(unsigned long window) const;
    bool exists(unsigned long window) const;
    // The largest picture in _NET_WM_ICON, what task bars and Alt+Tab show;
    // a null image when the window has none.
    QImage icon(unsigned long window) const;
    // WM_TRANSIENT_FOR: the window that owns this one, or 0 for none.
    unsigned long transientFor(unsigned long window) const;
    // Sets _NET_WORKAREA on the root window, as a desktop with a panel has it.
    void setWorkArea(const QRect &area) const;
    QRect workArea() const;
    // The pointer's image as the server draws it now (XFixes), ARGB32;
    // a null image when the server lacks XFixes.
    QImage cursorImage() const;

    // What a window manager sends for the title bar's close button or Alt+F4.
    void sendCloseRequest(unsigned long window) const;
    // A real key press and release through the XTEST extension, delivered
    // to the window under the pointer, which is moved to `window` first.
    void pressKeyIn(unsigned long window) const;
    void clickIn(unsigned long window) const;
    // Moves the pointer to the window's centre, then in `steps` moves of
    // one pixel each, 20 ms apart.
    void movePointerInto(unsigned long window, int steps = 0) const;

private:

    Display *m_display;
};
