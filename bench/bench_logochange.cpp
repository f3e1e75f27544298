// What a logo change costs in the running saver: dynamic mode with a new
// logo every second, full screen on the real event loop. Reports the GUI
// thread's CPU per frame (median and 95th percentile) for ordinary frames
// and for the frames around a change (the one whose scene picks the new
// logo and the next, which uploads it), and the longest interval between
// two frames shown. The first seconds are left out as warm-up.
//
// Usage: bench_logochange [seconds, default 30]   (under an X server)

#include "benchscene.h"
#include "pacedwindow.h"
#include "qtscenewindow.h"

#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>

static double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

class TimedWindow : public QtSceneWindow
{
public:
    explicit TimedWindow(std::shared_ptr<const QvSceneFlight> flight) : QtSceneWindow(std::move(flight)) {}

    QVector<double> ordinary, changing, intervals;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QtSceneWindow::event(event);
        const double start = threadCpuMs();
        const bool handled = QtSceneWindow::event(event);
        const double cpu = threadCpuMs() - start;
        // The pacer's step makes a new pick current; this frame uploads it.
        const qint64 picture = scene().picture().cacheKey();
        (picture != m_lastPicture ? changing : ordinary).append(cpu);
        m_lastPicture = picture;
        const double now = wallMs();
        if (m_lastFrame > 0)
            intervals.append(now - m_lastFrame);
        m_lastFrame = now;
        return handled;
    }

private:
    double m_lastFrame = 0;
    qint64 m_lastPicture = 0;
};

static double percentile(QVector<double> values, double fraction)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(int(values.size() * fraction), values.size() - 1));
}

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    useFreshSettings(settings);
    QApplication application(argc, argv);
    const int seconds = QCoreApplication::arguments().value(1, QStringLiteral("30")).toInt();
    const int warmUpSeconds = 6;

    SceneSetup setup;
    setup.settings.dynamicInterval = 1;
    Paced<TimedWindow> window(setup);
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showFullScreen();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // The first changes also compile the software driver's code for the
    // texture shapes it has not seen yet: a one-off, reported apart.
    QTest::qWait(warmUpSeconds * 1000);
    const double warmUpMax = percentile(window.changing, 1.0);
    window.ordinary.clear();
    window.changing.clear();
    window.intervals.clear();
    QTimer::singleShot(seconds * 1000, &application, &QCoreApplication::quit);
    QApplication::exec();

    const double ordinaryP95 = percentile(window.ordinary, 0.95);
    const double changingP95 = percentile(window.changing, 0.95);
    std::printf("%dx%d, %d s after %d s of warm-up (slowest change then %.2f ms), a new logo every second: "
                "%d ordinary frames, %d around a change\n", window.width(), window.height(), seconds, warmUpSeconds,
                warmUpMax, int(window.ordinary.size()), int(window.changing.size()));
    std::printf("GUI thread CPU per frame, ms: ordinary median %.2f p95 %.2f; around a change median %.2f p95 %.2f"
                " max %.2f\n", percentile(window.ordinary, 0.5), ordinaryP95, percentile(window.changing, 0.5),
                changingP95, percentile(window.changing, 1.0));
    std::printf("change p95 / ordinary p95: %.2f; longest interval between frames %.1f ms (%d over 50 ms)\n",
                changingP95 / ordinaryP95, percentile(window.intervals, 1.0),
                int(std::count_if(window.intervals.cbegin(), window.intervals.cend(),
                                  [](double ms) { return ms > 50; })));
    return 0;
}
