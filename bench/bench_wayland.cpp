// The built saver on Wayland against X11, in one run, on one screen of each
// size: time from process start to its first frame handed to the display
// server (the first buffer swap returned: on Wayland, the first commit),
// and its CPU per frame while it runs, the share of Mesa's drawing threads
// apart, with the display server's CPU beside it. Wayland is a headless
// sway (software rendering, as the tests run it), X11 an Xvfb; both draw
// with Mesa's software OpenGL.
//
//   bench_wayland [seconds of drawing per size, default 10]
#include "kelvoraprocess.h"
#include "processcpu.h"
#include "swapcounter.h"
#include "swaysession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>

static double cpuSeconds(qint64 pid)
{
    return secondsOfTicks(cpuTicksOf(pid));
}

// What Mesa's drawing threads (llvmpipe's) have used so far.
static double drawingCpuSeconds(qint64 pid)
{
    qint64 ticks = 0;
    for (const QString &thread : threadFoldersOf(pid)) {
        if (threadNameIn(thread).startsWith("llvmpipe"))
            ticks += std::max<qint64>(0, cpuTicksIn(thread));
    }
    return secondsOfTicks(ticks);
}

struct Figures
{
    qint64 firstFrameMs = -1;
    double framesPerSecond = 0.0;
    double msPerFrame = 0.0;
    double drawingMsPerFrame = 0.0;
    double serverPercent = 0.0;
};

static const int starts = 3;

// The saver started `starts` times: the median time to its first swap; the
// last start then draws for `seconds`, measured.
static Figures measure(QProcessEnvironment environment, qint64 serverPid, int seconds)
{
    Figures figures;
    QVector<qint64> firstFrames;
    for (int start = 1; start <= starts; ++start) {
        const SwapCounter counter;
        counter.addTo(environment);
        KelvoraProcess saver(environment);
        QElapsedTimer clock;
        clock.start();
        if (!saver.startWith({QStringLiteral("/s")}))
            return figures;
        while (counter.swaps() == 0 && clock.elapsed() < 30000)
            QThread::usleep(500);
        firstFrames.append(clock.elapsed());
        if (start == starts) {
            QThread::sleep(2);  // past start-up
            const qint64 pid = saver.processId();
            const quint64 swapsBefore = counter.swaps();
            const double saverBefore = cpuSeconds(pid), drawingBefore = drawingCpuSeconds(pid);
            const double serverBefore = cpuSeconds(serverPid);
            QElapsedTimer span;
            span.start();
            QThread::sleep(unsigned(seconds));
            const double wall = span.elapsed() / 1000.0;
            const double frames = double(counter.swaps() - swapsBefore);
            figures.framesPerSecond = frames / wall;
            figures.msPerFrame = 1000.0 * (cpuSeconds(pid) - saverBefore) / frames;
            figures.drawingMsPerFrame = 1000.0 * (drawingCpuSeconds(pid) - drawingBefore) / frames;
            figures.serverPercent = 100.0 * (cpuSeconds(serverPid) - serverBefore) / wall;
        }
        saver.terminate();
        if (!saver.waitForFinished(5000))
            saver.kill();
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
    return measure(session.environment(), session.compositorPid(), seconds);
}

static Figures onX11(const QSize &size, int seconds)
{
    const QString display = QStringLiteral(":%1").arg(300 + QCoreApplication::applicationPid() % 300);
    QProcess server;
    server.start(QStringLiteral("Xvfb"), {display, QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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
        figures = measure(environment, server.processId(), seconds);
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
    std::printf("%-10s %-8s %12s %10s %16s %14s %11s\n", "screen", "system", "first frame", "frames/s",
                "CPU per frame", "of it drawing", "server CPU");
    std::printf("(first frame: median of %d starts; then %d s of drawing; server CPU in %% of one core)\n", starts,
                seconds);
    for (const QSize &size : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString screen = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        const Figures wayland = onWayland(size, seconds);
        const Figures x11 = onX11(size, seconds);
        for (const auto &[system, figures] : {std::pair{"Wayland", wayland}, std::pair{"X11", x11}})
            std::printf("%-10s %-8s %9lld ms %10.1f %13.2f ms %11.2f ms %10.1f%%\n", qPrintable(screen), system,
                        figures.firstFrameMs, figures.framesPerSecond, figures.msPerFrame, figures.drawingMsPerFrame,
                        figures.serverPercent);
        std::printf("%-10s Wayland / X11: first frame %.2f, CPU per frame %.2f, outside the drawing threads %.2f\n",
                    qPrintable(screen), double(wayland.firstFrameMs) / x11.firstFrameMs,
                    wayland.msPerFrame / x11.msPerFrame,
                    (wayland.msPerFrame - wayland.drawingMsPerFrame) / (x11.msPerFrame - x11.drawingMsPerFrame));
    }
    return 0;
}
