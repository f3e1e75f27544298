// The built saver on Wayland against X11, in one run, on one screen of each
// size: time from process start to the screen showing it (the first frame),
// and the CPU it takes while it runs, with the display server's beside it.
// Wayland is a headless sway (software rendering, as the tests run it), X11
// an Xvfb; both draw with Mesa's software OpenGL.
//
//   bench_wayland [seconds of drawing per size, default 10]
#include "kelvoraprocess.h"
#include "swaysession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

// CPU seconds a process has used so far, user and system.
static double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0.0;
    // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

struct Figures
{
    qint64 firstFrameMs = -1;
    double saverPercent = 0.0;
    double serverPercent = 0.0;
};

static const int starts = 3;

// The saver started `starts` times: the median time until `shows()` says
// the screen shows it; the last start then draws for `seconds`, measured.
static Figures measure(const QProcessEnvironment &environment, qint64 serverPid,
                       const std::function<bool()> &shows, int seconds)
{
    Figures figures;
    QVector<qint64> firstFrames;
    for (int start = 1; start <= starts; ++start) {
        KelvoraProcess saver(environment);
        QElapsedTimer clock;
        clock.start();
        if (!saver.startWith({QStringLiteral("/s")}))
            return figures;
        while (!shows() && clock.elapsed() < 30000)
            QThread::msleep(5);
        firstFrames.append(clock.elapsed());
        if (start == starts) {
            QThread::sleep(2);  // past start-up
            const double saverBefore = cpuSeconds(saver.processId());
            const double serverBefore = cpuSeconds(serverPid);
            QElapsedTimer span;
            span.start();
            QThread::sleep(unsigned(seconds));
            const double wall = span.elapsed() / 1000.0;
            figures.saverPercent = 100.0 * (cpuSeconds(saver.processId()) - saverBefore) / wall;
            figures.serverPercent = 100.0 * (cpuSeconds(serverPid) - serverBefore) / wall;
        }
        saver.terminate();
        if (!saver.waitForFinished(5000))
            saver.kill();
        // The desktop back before the next start.
        for (clock.restart(); shows() && clock.elapsed() < 5000;)
            QThread::msleep(20);
    }
    std::sort(firstFrames.begin(), firstFrames.end());
    figures.firstFrameMs = firstFrames.at(starts / 2);
    return figures;
}

static Figures onWayland(const QSize &size, int seconds)
{
    SwaySession session({size});
    if (!session.isRunning()) {
        std::fprintf(stderr, "bench_wayland: %s\n", qPrintable(session.errorString()));
        return {};
    }
    const QString output = session.outputNames().value(0);
    return measure(session.environment(), session.compositorPid(), [&] { return session.covered(output); },
                   seconds);
}

// The root window is white (-wr): the saver shows once all but the odd
// white logo pixel has gone, as on Wayland once no desktop colour shows.
static bool whiteGone(Display *display)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage *image = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              0x00ffffff, ZPixmap);
    if (!image)
        return false;
    qint64 white = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            white += (XGetPixel(image, x, y) & 0xffffff) == 0xffffff;
    XDestroyImage(image);
    return white * 100 < qint64(attributes.width) * attributes.height;
}

static Figures onX11(const QSize &size, int seconds)
{
    const QString display = QStringLiteral(":%1").arg(300 + QCoreApplication::applicationPid() % 300);
    QProcess server;
    server.start(QStringLiteral("Xvfb"), {display, QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                                          QStringLiteral("-wr"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    Display *connection = nullptr;
    for (int tries = 0; tries < 200 && !connection; ++tries) {
        QThread::msleep(50);
        connection = XOpenDisplay(qPrintable(display));
    }
    Figures figures;
    if (connection) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("DISPLAY"), display);
        QTemporaryDir runtime;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        figures = measure(environment, server.processId(), [&] { return whiteGone(connection); }, seconds);
        XCloseDisplay(connection);
    } else {
        std::fprintf(stderr, "bench_wayland: Xvfb %s did not start\n", qPrintable(display));
    }
    server.terminate();
    server.waitForFinished(5000);
    return figures;
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    if (const QString why = SwaySession::unavailableReason(); !why.isEmpty()) {
        std::printf("bench_wayland: skipped, sway %s\n", qPrintable(why));
        return 0;
    }
    std::printf("%-10s %-8s %12s %14s %16s\n", "screen", "system", "first frame", "saver CPU", "server CPU");
    std::printf("(first frame: median of %d starts; CPU: %d s of drawing, %% of one core)\n", starts, seconds);
    for (const QSize &size : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString screen = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        const Figures wayland = onWayland(size, seconds);
        const Figures x11 = onX11(size, seconds);
        for (const auto &[system, figures] : {std::pair{"Wayland", wayland}, std::pair{"X11", x11}})
            std::printf("%-10s %-8s %9lld ms %13.1f%% %15.1f%%\n", qPrintable(screen), system,
                        figures.firstFrameMs, figures.saverPercent, figures.serverPercent);
        std::printf("%-10s Wayland / X11: first frame %.2f, saver CPU %.2f, saver and server CPU %.2f\n",
                    qPrintable(screen), double(wayland.firstFrameMs) / x11.firstFrameMs,
                    wayland.saverPercent / x11.saverPercent,
                    (wayland.saverPercent + wayland.serverPercent) / (x11.saverPercent + x11.serverPercent));
    }
    return 0;
}
