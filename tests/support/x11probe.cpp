/*
 * Inspects and drives windows through one X connection, opened in the constructor and closed in
 * the destructor. Queries ask the server anew, and a failed one comes back as an empty value such
 * as 0, QRect() or a null image. Searches by process start at the root's children, and geometry()
 * turns what they find into root coordinates. Key presses and clicks depend on where the pointer
 * is, so pressKeyIn() and clickIn() call movePointerInto() first. Check isConnected() before using
 * methods that talk to the server, as they hand the display to Xlib unchecked.
 */
#include "x11probe.h"

#include <algorithm>

#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

// Xlib ignores the result; returning at all lets the failed call report its failure to its caller.
static int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

// An empty name becomes null, which makes Xlib take the display from the DISPLAY variable. The
// handler set here belongs to the whole process, so it covers other Xlib connections too and stays
// after the probe is gone.
X11Probe::X11Probe(const QString &display)
    : m_display(XOpenDisplay(display.isEmpty() ? nullptr : display.toLocal8Bit().constData()))
{
    // Windows of the program under test vanish while we look at them; Xlib's
    // default handler would end the test process and orphan the program.
    // A vanished window then simply counts as none.
    XSetErrorHandler(ignoreError);
}

X11Probe::~X11Probe()
{
    if (m_display)
        XCloseDisplay(m_display);
}

// Gives -1 for a window without a usable _NET_WM_PID, so it matches no real process.
static qint64 windowPid(Display *display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    qint64 pid = -1;
    // Success alone does not mean the property is there: a missing one, or one of another type,
    // also succeeds but with a count of 0. Items of format 32 arrive as longs, hence the cast
    // below.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) == Success
        && data && count == 1 && format == 32)
        pid = qint64(*reinterpret_cast<unsigned long *>(data));
    // Outside the condition above, because Xlib may allocate data even when the value is then
    // rejected.
    if (data)
        XFree(data);
    return pid;
}

// Looks at direct children of the root only. Under a window manager that puts windows into frames,
// the program's own window is a level deeper and is not found here. A window that vanishes after
// the listing fails the attribute query and is left out.
QList<unsigned long> X11Probe::windowsOfProcess(qint64 pid) const
{
    QList<unsigned long> found;
    for (unsigned long window : children(DefaultRootWindow(m_display))) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable
            && windowPid(m_display, window) == pid)
            found.append(window);
    }
    return found;
}

QRect X11Probe::geometry(unsigned long window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return QRect();
    int x = 0, y = 0;
    Window child = 0;
    // The attributes hold a position within the parent, so the window's own corner is translated
    // to the root instead. Without borders, a child at (5, 20) in a top-level window at (100, 100)
    // comes out at (105, 120), where placement() says (5, 20).
    XTranslateCoordinates(m_display, window, attributes.root, 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

unsigned long X11Probe::parent(unsigned long window) const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // The root has no parent and gives 0, the same as a failed query. The child list comes along
    // unasked and still has to be freed.
    if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return parent;
}

QImage X11Probe::grab(unsigned long window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return QImage();
    // The server refuses this for a window that is not viewable or reaches beyond the screen; the
    // error is swallowed and the result is a null image.
    XImage *image = XGetImage(m_display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage copy(attributes.width, attributes.height, QImage::Format_RGB32);
    // Pixel values are taken as they are, so the visual must lay them out as 0xRRGGBB. The top
    // byte is set to opaque, as RGB32 expects: 0x336699 becomes 0xff336699.
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            copy.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u);
    XDestroyImage(image);
    return copy;
}

// The order is the server's stacking order, bottom window first, and windowsOfProcess() keeps it.
QList<unsigned long> X11Probe::children(unsigned long window) const
{
    QList<unsigned long> found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i)
        found.append(children[i]);
    if (children)
        XFree(children);
    return found;
}

// Reads the position without translating it. For a child of the root it differs from geometry() by
// the border width alone, as this is the outer corner.
QRect X11Probe::placement(unsigned long window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return QRect();
    return QRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

// Through XCB on the same connection: Xlib cannot create a window with an
// id chosen beforehand.
unsigned long X11Probe::reserveWindowId() const
{
    // Takes the id from this connection's range without telling the server, so exists() stays
    // false until createHostWindow() uses it.
    return xcb_generate_id(XGetXCBConnection(m_display));
}

unsigned long X11Probe::createHostWindow(const QSize &size, unsigned long reservedId) const
{
    xcb_connection_t *connection = XGetXCBConnection(m_display);
    // A reserved id has to come from reserveWindowId() on this same probe, since the server
    // rejects ids outside the connection's range. Without one, 0, a new id is made here.
    const xcb_window_t window = reservedId ? xcb_window_t(reservedId) : xcb_generate_id(connection);
    const uint32_t background = BlackPixel(m_display, DefaultScreen(m_display));
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, DefaultRootWindow(m_display), 0, 0,
                      uint16_t(size.width()), uint16_t(size.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &background);
    xcb_map_window(connection, window);
    // Waits until the server has handled both requests, so other connections can find the window
    // by the id returned. It lasts until destroyWindow() or the end of this connection.
    XSync(m_display, False);
    return window;
}

QList<QRect> X11Probe::areasOfProcess(qint64 pid) const
{
    QList<QRect> areas;
    for (unsigned long window : windowsOfProcess(pid))
        areas.append(geometry(window));
    // Windows with the same x come in no fixed order. One that vanished after the listing is still
    // in the list, as an empty QRect.
    std::sort(areas.begin(), areas.end(), [](const QRect &a, const QRect &b) { return a.x() < b.x(); });
    return areas;
}

unsigned long X11Probe::windowOfProcessAt(qint64 pid, const QRect &area) const
{
    // Compares in root coordinates, size included, so being one pixel off is no match. Of two
    // windows with the same area, the lower in the stack is returned.
    for (unsigned long window : windowsOfProcess(pid))
        if (geometry(window) == area)
            return window;
    return 0;
}

unsigned long X11Probe::createInputOnlyWindow(const QSize &size) const
{
    // The two zeros before InputOnly are border width and depth; the server refuses any other
    // value for this class of window.
    const Window window = XCreateWindow(m_display, DefaultRootWindow(m_display), 0, 0, unsigned(size.width()),
                                        unsigned(size.height()), 0, 0, InputOnly, CopyFromParent, 0, nullptr);
    XMapWindow(m_display, window);
    XSync(m_display, False);
    return window;
}

void X11Probe::destroyWindow(unsigned long window) const
{
    XDestroyWindow(m_display, window);
    // After this the server has dealt with the request, so exists() can be asked at once. An id
    // already gone raises an error that ignoreError() drops.
    XSync(m_display, False);
}

QString X11Probe::title(unsigned long window) const
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    QString name;
    // The length is counted in 32-bit units, so up to 4096 bytes are read, while count is in bytes
    // because the format is 8.
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(m_display, "UTF8_STRING", False), &type, &format, &count, &remaining, &data)
            == Success
        && data && format == 8)
        name = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
    if (data)
        XFree(data);
    char *plain = nullptr;
    // Reached also when _NET_WM_NAME is there but empty. The older property is read as Latin-1.
    if (name.isEmpty() && XFetchName(m_display, window, &plain) && plain) {
        name = QString::fromLatin1(plain);
        XFree(plain);
    }
    return name;
}

void X11Probe::sendCloseRequest(unsigned long window) const
{
    // Cleared first so that unused fields of the message are zero. With format 32 the payload is
    // read from data.l: the protocol atom, then the time.
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. The flush
    // below sends it without waiting, so the program may still be running when this returns;
    // callers have to wait for its reaction.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

void X11Probe::movePointerInto(unsigned long window, int steps) const
{
    // For a window of 200 by 100 at (0, 0) the centre is (99, 49), and three steps go on to (100,
    // 50), (101, 51) and (102, 52). Keep the steps below half the shorter side, or the pointer
    // leaves the window.
    const QRect area = geometry(window);
    XTestFakeMotionEvent(m_display, -1, area.center().x(), area.center().y(), CurrentTime);
    XSync(m_display, False);
    for (int step = 1; step <= steps; ++step) {
        // Apart in time, so the toolkit does not merge them into one move.
        QThread::msleep(20);
        XTestFakeMotionEvent(m_display, -1, area.center().x() + step, area.center().y() + step, CurrentTime);
        XSync(m_display, False);
    }
}

unsigned long X11Probe::clientLeader(unsigned long window) const
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    unsigned long leader = 0;
    // Asks for the type XA_WINDOW, so a property of another type counts as missing and the leader
    // stays 0.
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "WM_CLIENT_LEADER", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &remaining, &data)
            == Success
        && data && format == 32 && count == 1)
        leader = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return leader;
}

bool X11Probe::exists(unsigned long window) const
{
    XWindowAttributes attributes;
    // Tests 0 first, so that "no window" needs no request. True also for a window that is not
    // mapped.
    return window != 0 && XGetWindowAttributes(m_display, window, &attributes) != 0;
}

QImage X11Probe::icon(unsigned long window) const
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    QImage largest;
    // Width, height, then that many ARGB pixels, for each size; Xlib hands
    // 32-bit items over as longs.
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_WM_ICON", False), 0, 1 << 22, False,
                           XA_CARDINAL, &type, &format, &count, &remaining, &data)
            == Success
        && data && format == 32) {
        const auto *items = reinterpret_cast<const unsigned long *>(data);
        // Goes from picture to picture. With 16x16 and 32x32 stored, count is 1284: the first
        // takes items 0 to 257, the second starts at 258 and ends the loop exactly at 1284.
        for (unsigned long at = 0; at + 2 <= count;) {
            const unsigned long width = items[at], height = items[at + 1];
            at += 2;
            // Since at never exceeds count here, the subtraction cannot wrap. A picture that
            // claims more pixels than are left ends the search, and the largest one before it is
            // kept.
            if (width == 0 || height == 0 || width * height > count - at)
                break;
            // Only widths are compared, so of two equally wide pictures the first stays.
            if (int(width) > largest.width()) {
                largest = QImage(int(width), int(height), QImage::Format_ARGB32);
                for (unsigned long y = 0; y < height; ++y)
                    for (unsigned long x = 0; x < width; ++x)
                        largest.setPixel(int(x), int(y), QRgb(items[at + y * width + x]));
            }
            at += width * height;
        }
    }
    if (data)
        XFree(data);
    return largest;
}

unsigned long X11Probe::transientFor(unsigned long window) const
{
    Window owner = 0;
    if (!XGetTransientForHint(m_display, window, &owner))
        return 0;
    return owner;
}

void X11Probe::setWorkArea(const QRect &area) const
{
    // Longs, not ints: Xlib reads format 32 data as an array of long, which is 64 bits wide on
    // most 64-bit systems.
    const long value[4] = {area.x(), area.y(), area.width(), area.height()};
    XChangeProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_WORKAREA", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(value), 4);
    XSync(m_display, False);
}

QRect X11Probe::workArea() const
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    QRect area;
    // Reads four items at most, so where several desktops have an area each, this is the first
    // one's. A shorter value gives an empty QRect.
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_WORKAREA", False),
                           0, 4, False, XA_CARDINAL, &type, &format, &count, &remaining, &data)
            == Success
        && data && format == 32 && count == 4) {
        const long *value = reinterpret_cast<const long *>(data);
        area = QRect(int(value[0]), int(value[1]), int(value[2]), int(value[3]));
    }
    if (data)
        XFree(data);
    return area;
}

QImage X11Probe::cursorImage() const
{
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(m_display, &eventBase, &errorBase))
        return QImage();
    XFixesCursorImage *cursor = XFixesGetCursorImage(m_display);
    if (!cursor)
        return QImage();
    QImage image(cursor->width, cursor->height, QImage::Format_ARGB32);
    // Xlib hands each 32-bit ARGB pixel in an unsigned long.
    for (int y = 0; y < cursor->height; ++y)
        for (int x = 0; x < cursor->width; ++x)
            image.setPixel(x, y, QRgb(cursor->pixels[y * cursor->width + x] & 0xffffffffu));
    // Structure and pixels are one allocation, so this frees both and has to follow the copying.
    XFree(cursor);
    return image;
}

void X11Probe::pressKeyIn(unsigned long window) const
{
    movePointerInto(window);
    // Keys go by the focus and not by the pointer alone: without this the key would reach
    // whichever window had the focus before.
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    // Key codes differ between keyboards, so the one for the space bar is looked up.
    const KeyCode key = XKeysymToKeycode(m_display, XK_space);
    XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    // The release must follow, or the server would take the key as held down and repeat it.
    XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    XSync(m_display, False);
}

void X11Probe::clickIn(unsigned long window) const
{
    movePointerInto(window);
    // Button 1 is the left one. The button events carry no position, so the click lands where the
    // move before them left the pointer.
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}
