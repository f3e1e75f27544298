// The saver at rest while GNOME's mutter has its monitors off, in one run:
// its CPU while drawing and while resting, and the time from the monitors
// coming back on to its next frame committed. mutter runs headless with one
// virtual monitor and software rendering, as the tests run it; the saver's
// Wayland requests are traced (WAYLAND_DEBUG), which adds to its CPU while
// it draws, never while it rests.
//
//   bench_rest [seconds per measure, default 10] [wakes, default 5]
#include "headlessmutter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>

static double percentOfCore(qint64 ticks, qint64 ms)
{
    return 100.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / (double(ms) / 1000.0);
}

// CPU share of the saver over `seconds` of the event loop.
static double cpuOver(const TracedSaver &saver, int seconds)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 before = saver.cpuTicks();
    QTest::qWait(seconds * 1000);
    return percentOfCore(saver.cpuTicks() - before, clock.elapsed());
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const int wakes = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const QString why = HeadlessMutter::unavailableReason();
    if (!why.isEmpty()) {
        std::printf("skipped: %s\n", qPrintable(why));
        return 0;
    }
    HeadlessMutter mutter;
    if (!mutter.waitUntilReady()) {
        std::printf("mutter did not start\n");
        return 1;
    }
    TracedSaver saver(mutter);
    if (!QTest::qWaitFor([&] { return saver.commits() > 40; }, 30000)) {
        std::printf("the saver drew nothing\n");
        return 1;
    }
    const double drawing = cpuOver(saver, seconds);
    mutter.setPowerSaveMode(3);
    QTest::qWait(1000);
    const int commitsAtRest = saver.commits();
    const double resting = cpuOver(saver, seconds);
    const bool committedAtRest = saver.commits() != commitsAtRest;

    // From gdbus's return, when mutter has set the mode, to the trace
    // showing a commit: polled every millisecond.
    QVector<qint64> wakeMs;
    for (int wake = 0; wake < wakes; ++wake) {
        mutter.setPowerSaveMode(3);
        QTest::qWait(1000);
        const int before = saver.commits();
        mutter.setPowerSaveMode(0);
        QElapsedTimer clock;
        clock.start();
        while (saver.commits() == before && clock.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        wakeMs.append(clock.elapsed());
        QTest::qWait(500);
    }
    std::sort(wakeMs.begin(), wakeMs.end());
    std::printf("mutter, one 640x480 monitor, %d s each:\n", seconds);
    std::printf("  drawing (traced): %.2f%% of a core\n", drawing);
    std::printf("  monitors off:     %.2f%% of a core%s\n", resting,
                committedAtRest ? " (it committed frames at rest!)" : ", no frame committed");
    std::printf("  on again to the next frame: median %lld ms, %lld-%lld ms over %d wakes\n",
                wakeMs.at(wakeMs.size() / 2), wakeMs.first(), wakeMs.last(), wakes);
    return 0;
}
