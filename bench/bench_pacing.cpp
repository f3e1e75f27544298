// Frames per second and CPU share of the running saver on the whole screen,
// or of the floor beneath it: a widget of the same kind and surface format
// that draws nothing on the same 25 ms timer.
//
// Usage: bench_pacing saver|floor [seconds]   (under an X server)

#include "benchscene.h"
#include "qtmain.h"

#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

class EmptyScene : public QOpenGLWidget
{
public:
    EmptyScene()
    {
        QSurfaceFormat surfaceFormat = format();
        surfaceFormat.setSamples(4);
        setFormat(surfaceFormat);
    }
    int frames = 0;

protected:
    void initializeGL() override { startTimer(25, Qt::CoarseTimer); }
    void paintGL() override { ++frames; }
    void timerEvent(QTimerEvent *) override { update(); }
};

static double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
        + usage.ru_stime.tv_usec / 1e6;
}

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    useFreshSettings(settings);
    QApplication application(argc, argv);
    const bool floor = QCoreApplication::arguments().value(1) == QLatin1String("floor");
    const double seconds = QCoreApplication::arguments().value(2, QStringLiteral("10")).toDouble();

    std::unique_ptr<QOpenGLWidget> window;
    if (floor)
        window = std::make_unique<EmptyScene>();
    else
        window = std::make_unique<QtMain>();
    window->setGeometry(QGuiApplication::primaryScreen()->geometry());
    window->showFullScreen();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    QTest::qWait(1000);  // past start-up

    auto frames = [&] {
        return floor ? static_cast<EmptyScene *>(window.get())->frames : static_cast<QtMain *>(window.get())->frameCount();
    };
    const int startFrames = frames();
    const double startCpu = cpuSeconds(), startWall = wallMs();
    QTimer::singleShot(int(seconds * 1000), &application, &QCoreApplication::quit);
    QApplication::exec();
    const double wall = (wallMs() - startWall) / 1000;
    std::printf("%s %dx%d: %.1f frames/s, CPU %.0f%% of one core\n", floor ? "floor" : "saver", window->width(),
                window->height(), (frames() - startFrames) / wall, 100 * (cpuSeconds() - startCpu) / wall);
    return 0;
}
