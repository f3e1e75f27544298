// Frames per second and CPU share of the running saver on the whole screen,
// or of the floor beneath it on the same 25 ms timer: an empty native GL
// window that only clears (what the saver's surface costs before the
// scene); or of the settings dialog, open at its own size with its live
// preview.
//
// Usage: bench_pacing saver|window|dialog [seconds]   (under an X server)

#include "benchscene.h"
#include "qtkelvora.h"
#include "qtmain.h"
#include "qtsettings.h"

#include <QOpenGLWindow>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

class EmptyWindow : public QOpenGLWindow
{
public:
    EmptyWindow() : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate)
    {
        QSurfaceFormat surfaceFormat = format();
        surfaceFormat.setDepthBufferSize(0);
        setFormat(surfaceFormat);
    }
    quint64 frames = 0;

protected:
    void initializeGL() override { startTimer(25, Qt::CoarseTimer); }
    void paintGL() override
    {
        ++frames;
        context()->functions()->glClear(GL_COLOR_BUFFER_BIT);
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

static void showFullScreen(QWindow &window)
{
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showFullScreen();
}

// Counts the frames of `surface`, shown already, for `seconds`.
template <class Surface, class Frames>
static int measure(const char *name, Surface &surface, Frames frames, double seconds)
{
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
        showFullScreen(window);
        return measure("empty window", window, [&] { return window.frames; }, seconds);
    }
    if (kind == QLatin1String("dialog")) {
        QtSettings dialog(readSceneSetup());
        dialog.show();
        const QtSceneWindow &preview = *dialog.findChild<QtKelvora *>()->sceneWindow();
        return measure("dialog", dialog, [&] { return preview.scene().frameCount(); }, seconds);
    }
    QtMain saver(readSceneSetup());
    showFullScreen(saver);
    return measure("saver", saver, [&] { return saver.scene().frameCount(); }, seconds);
}
