// Frames per second and CPU share of the running saver on the whole screen,
// or of the floor beneath it on the same 25 ms timer: an empty native GL
// window that only clears (what the saver's surface costs before the
// scene); or of the settings dialog, open at its own size with its live
// preview; or of the saver on every monitor, with a flight on each ("each")
// or one flight across all of them ("span").
//
// Usage: bench_pacing saver|window|dialog|each|span [seconds]   (under an X server)

#include "benchscene.h"
#include "pacedwindow.h"
#include "qtkelvora.h"
#include "qtmain.h"
#include "qtsettings.h"
#include "saverscreens.h"

#include <QBasicTimer>
#include <QOpenGLFunctions>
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

// Wall seconds and the share of one core the process took while the event
// loop ran for `seconds`.
struct LoopRun
{
    double wallSeconds;
    double cpuPercent;
};

static LoopRun runLoopFor(double seconds)
{
    const double startCpu = cpuSeconds(), startWall = wallMs();
    QTimer::singleShot(int(seconds * 1000), QCoreApplication::instance(), &QCoreApplication::quit);
    QApplication::exec();
    const double wall = (wallMs() - startWall) / 1000;
    return {wall, 100 * (cpuSeconds() - startCpu) / wall};
}

// Counts the frames of `surface`, shown already, for `seconds`.
template <class Surface, class Frames>
static int measure(const char *name, Surface &surface, Frames frames, double seconds)
{
    if (!QTest::qWaitForWindowExposed(&surface))
        return 1;
    QTest::qWait(1000);  // past start-up

    const quint64 startFrames = frames();
    const LoopRun run = runLoopFor(seconds);
    std::printf("%s %dx%d: %.1f frames/s, CPU %.1f%% of one core, peak RSS %lld KiB\n", name, surface.width(),
                surface.height(), (frames() - startFrames) / run.wallSeconds, run.cpuPercent,
                statusKiB(QStringLiteral("self"), "VmHWM:"));
    return 0;
}

// The saver's windows: the frames they have shown, and how many sprites of
// the pool a frame draws, sampled on the way.
class FrameCounter : public QObject
{
public:
    FrameCounter() { m_sampling.start(100, this); }

    quint64 frames() const
    {
        quint64 shown = 0;
        for (const QtMain *window : windows())
            shown += window->framesShown();
        return shown;
    }
    double spritesDrawn = 0, pool = 0;
    int samples = 0;

protected:
    void timerEvent(QTimerEvent *) override
    {
        for (const QtMain *window : windows()) {
            if (!window->renderer())
                continue;
            spritesDrawn += window->renderer()->spritesDrawn();
            pool += window->scene().sprites().size();
            ++samples;
        }
    }

private:
    static QVector<const QtMain *> windows()
    {
        QVector<const QtMain *> found;
        for (const QWindow *window : QGuiApplication::topLevelWindows())
            if (const auto *saver = qobject_cast<const QtMain *>(window))
                found.append(saver);
        return found;
    }

    QBasicTimer m_sampling;
};

// The saver on every monitor, as the program runs it.
static int measureMonitors(bool span, double seconds)
{
    SceneSetup setup = readSceneSetup();
    setup.settings.span = span;
    const SaverScreens screens(setup, false);
    FrameCounter counter;
    QTest::qWait(2000);  // past start-up
    const int monitors = QGuiApplication::screens().size();
    const quint64 startFrames = counter.frames();
    counter.spritesDrawn = counter.pool = counter.samples = 0;
    const LoopRun run = runLoopFor(seconds);
    const QSize size = QGuiApplication::primaryScreen()->size();
    const double frames = counter.frames() - startFrames;
    std::printf("saver, %s, %d monitors of %dx%d: %.1f frames/s on each, CPU %.1f%% of one core; "
                "each frame draws %.0f of a pool of %.0f sprites\n",
                span ? "one flight across all" : "a flight on each", monitors, size.width(), size.height(),
                frames / run.wallSeconds / monitors, run.cpuPercent, counter.spritesDrawn / counter.samples,
                counter.pool / counter.samples);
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
        return measure("dialog", dialog, [&] { return preview.framesShown(); }, seconds);
    }
    if (kind == QLatin1String("each") || kind == QLatin1String("span"))
        return measureMonitors(kind == QLatin1String("span"), seconds);
    Paced<QtMain> saver(readSceneSetup());
    showFullScreen(saver);
    return measure("saver", saver, [&] { return saver.framesShown(); }, seconds);
}
