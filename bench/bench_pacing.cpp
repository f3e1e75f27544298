// Frames per second and CPU share of the running saver on the whole screen,
// or of a floor beneath it, on the same 25 ms timer: an empty native GL
// window (what the saver's surface costs before the scene) or an empty GL
// widget with 4 samples (the surface the saver used to draw into).
//
// Usage: bench_pacing saver|window|widget [seconds]   (under an X server)

#include "benchscene.h"
#include "qtmain.h"

#include <QOpenGLWindow>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

class EmptyWidget : public QOpenGLWidget
{
public:
    EmptyWidget()
    {
        QSurfaceFormat surfaceFormat = format();
        surfaceFormat.setSamples(4);
        setFormat(surfaceFormat);
    }
    quint64 frames = 0;

protected:
    void initializeGL() override { startTimer(25, Qt::CoarseTimer); }
    void paintGL() override { ++frames; }
    void timerEvent(QTimerEvent *) override { update(); }
};

class EmptyWindow : public QOpenGLWindow
{
public:
    EmptyWindow() : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate)
    {
        QSurfaceFormat surfaceFormat = format();
        surfaceFormat.setDepthBufferSize(24);
        setFormat(surfaceFormat);
    }
    quint64 frames = 0;

protected:
    void initializeGL() override { startTimer(25, Qt::CoarseTimer); }
    void paintGL() override
    {
        ++frames;
        context()->functions()->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void timerEvent(QTimerEvent *) override { update(); }
};

static double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
        + usage.ru_stime.tv_usec / 1e6;
}

// Shows `surface` full screen on the primary screen and counts its frames
// for `seconds`.
template <class Surface, class Frames>
static int measure(const char *name, Surface &surface, Frames frames, double seconds)
{
    surface.setGeometry(QGuiApplication::primaryScreen()->geometry());
    surface.showFullScreen();
    if (!QTest::qWaitForWindowExposed(&surface))
        return 1;
    QTest::qWait(1000);  // past start-up

    const quint64 startFrames = frames();
    const double startCpu = cpuSeconds(), startWall = wallMs();
    QTimer::singleShot(int(seconds * 1000), QCoreApplication::instance(), &QCoreApplication::quit);
    QApplication::exec();
    const double wall = (wallMs() - startWall) / 1000;
    std::printf("%s %dx%d: %.1f frames/s, CPU %.1f%% of one core, peak RSS %lld KiB\n", name, surface.width(),
                surface.height(), (frames() - startFrames) / wall, 100 * (cpuSeconds() - startCpu) / wall,
                statusKiB(QStringLiteral("self"), "VmHWM:"));
    return 0;
}

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    useFreshSettings(settings);
    QApplication application(argc, argv);
    const QString kind = QCoreApplication::arguments().value(1, QStringLiteral("saver"));
    const double seconds = QCoreApplication::arguments().value(2, QStringLiteral("10")).toDouble();

    if (kind == QLatin1String("window")) {
        EmptyWindow window;
        return measure("empty window", window, [&] { return window.frames; }, seconds);
    }
    if (kind == QLatin1String("widget")) {
        EmptyWidget widget;
        return measure("empty widget, 4 samples", widget, [&] { return widget.frames; }, seconds);
    }
    QtMain saver;
    return measure("saver", saver, [&] { return saver.scene().frameCount(); }, seconds);
}
