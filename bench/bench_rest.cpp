// Kelvora at rest, in one run: its CPU while drawing and while resting, and
// the time from anyone being able to see it again to its next frame.
//
// On GNOME's mutter, the saver while mutter has its monitors off: mutter
// runs headless with one virtual monitor and software rendering, as the
// tests run it; the saver's Wayland requests are traced (WAYLAND_DEBUG),
// which adds to its CPU while it draws, never while it rests, and its
// frames are counted as commits.
//
// On sway, the saver while its output is off: sway runs headless with one
// output and software rendering, as the tests run it. Debian 12's wlroots
// cannot turn a headless output off, so a relay on the saver's connection
// tells it the output's power as sway would (tests/support/relayedsaver.h);
// the rest is the real sway. Traced and counted as on mutter.
//
// On X11 (the X server of DISPLAY), the preview while its host window is
// unmapped, its frames counted at the swap. The X servers here offer no
// DPMS, so the saver itself cannot be made to rest on X11; the preview
// finds its host hidden or shown on its check once a second.
//
//   bench_rest [seconds per measure, default 10] [wakes, default 5]
#include "headlessmutter.h"
#include "relayedsaver.h"
#include "swaysession.h"
#include "x11probe.h"

#include <X11/Xlib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>

static double percentOfCore(qint64 ticks, qint64 ms)
{
    return 100.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / (double(ms) / 1000.0);
}


static double cpuOver(qint64 pid, int seconds)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 before = cpuTicksOf(pid);
    QTest::qWait(seconds * 1000);
    return percentOfCore(cpuTicksOf(pid) - before, clock.elapsed());
}

static void median(QVector<qint64> &ms, int wakes)
{
    std::sort(ms.begin(), ms.end());
    std::printf("median %lld ms, %lld-%lld ms over %d wakes\n", ms.at(ms.size() / 2), ms.first(), ms.last(), wakes);
}

// Waits for `frames()` to move on from `before`; how long it took.
static qint64 untilNextFrame(const std::function<quint64()> &frames, quint64 before)
{
    QElapsedTimer clock;
    clock.start();
    while (frames() == before && clock.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return clock.elapsed();
}

static int benchMutter(int seconds, int wakes)
{
    const QString why = HeadlessMutter::unavailableReason();
    if (!why.isEmpty()) {
        std::printf("mutter: skipped, %s\n", qPrintable(why));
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
    const double drawing = cpuOver(saver.pid(), seconds);
    mutter.setPowerSaveMode(3);
    QTest::qWait(1500);
    const int commitsAtRest = saver.commits();
    const double resting = cpuOver(saver.pid(), seconds);
    const bool committedAtRest = saver.commits() != commitsAtRest;

    // From gdbus's return, when mutter has set the mode, to the trace
    // showing a commit: polled every millisecond.
    QVector<qint64> wakeMs;
    for (int wake = 0; wake < wakes; ++wake) {
        mutter.setPowerSaveMode(3);
        QTest::qWait(1000);
        const int before = saver.commits();
        mutter.setPowerSaveMode(0);
        wakeMs.append(untilNextFrame([&] { return quint64(saver.commits()); }, quint64(before)));
        QTest::qWait(500);
    }
    std::printf("mutter, one 640x480 monitor, %d s each:\n", seconds);
    std::printf("  drawing (traced): %.2f%% of a core\n", drawing);
    std::printf("  monitors off:     %.2f%% of a core%s\n", resting,
                committedAtRest ? " (it committed frames at rest!)" : ", no frame committed");
    std::printf("  on again (from gdbus's return) to the next commit: ");
    median(wakeMs, wakes);
    return 0;
}

static int benchSway(int seconds, int wakes)
{
    const QString why = SwaySession::unavailableReason();
    if (!why.isEmpty()) {
        std::printf("sway: skipped, %s\n", qPrintable(why));
        return 0;
    }
    SwaySession sway({QSize(640, 480)});
    if (!sway.isRunning()) {
        std::printf("sway did not start: %s\n", qPrintable(sway.errorString()));
        return 1;
    }
    const QString output = sway.outputNames().value(0);
    RelayedSaver saver(sway);
    if (!QTest::qWaitFor([&] { return saver.commits() > 40 && saver.powerObjectOf(output); }, 30000)) {
        std::printf("the saver drew nothing, or did not ask for the output's power\n");
        return 1;
    }
    const double drawing = cpuOver(saver.pid(), seconds);
    saver.setPower(output, false);
    QTest::qWait(1500);
    const int commitsAtRest = saver.commits();
    const double resting = cpuOver(saver.pid(), seconds);
    const bool committedAtRest = saver.commits() != commitsAtRest;

    // From the relay's sending the event to the trace showing a commit.
    QVector<qint64> wakeMs;
    for (int wake = 0; wake < wakes; ++wake) {
        saver.setPower(output, false);
        QTest::qWait(1000);
        const int before = saver.commits();
        saver.setPower(output, true);
        wakeMs.append(untilNextFrame([&] { return quint64(saver.commits()); }, quint64(before)));
        QTest::qWait(500);
    }
    std::printf("sway, one 640x480 output, %d s each:\n", seconds);
    std::printf("  drawing (traced): %.2f%% of a core\n", drawing);
    std::printf("  output off:       %.2f%% of a core%s\n", resting,
                committedAtRest ? " (it committed frames at rest!)" : ", no frame committed");
    std::printf("  on again (from the event sent) to the next commit: ");
    median(wakeMs, wakes);
    return 0;
}

// The swaps the preloaded counter has counted so far.
static quint64 swapsIn(const QString &counter)
{
    QFile file(counter);
    quint64 swaps = 0;
    if (file.open(QIODevice::ReadOnly))
        file.read(reinterpret_cast<char *>(&swaps), sizeof swaps);
    return swaps;
}

static int benchX11Preview(int seconds, int wakes)
{
    const X11Probe probe;
    if (!probe.isConnected()) {
        std::printf("X11: skipped, no X display\n");
        return 0;
    }
    const QSize size(640, 480);
    const unsigned long host = probe.createHostWindow(size);
    QTemporaryDir folder;
    const QString counter = folder.filePath("swaps");
    QFile(counter).open(QIODevice::WriteOnly);
    QProcess preview;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", folder.path());
    environment.insert("KELVORA_SWAP_COUNTER", counter);
    environment.insert("LD_PRELOAD", KELVORA_SWAP_COUNT_LIBRARY);
    preview.setProcessEnvironment(environment);
    preview.start(KELVORA_BINARY, {"/p", QString::number(host)});
    const auto swaps = [&] { return swapsIn(counter); };
    if (!QTest::qWaitFor([&] { return swaps() > 40; }, 30000)) {
        std::printf("the preview drew nothing\n");
        return 1;
    }
    const double drawing = cpuOver(preview.processId(), seconds);
    const auto setMapped = [&](bool mapped) {
        mapped ? XMapWindow(probe.display(), host) : XUnmapWindow(probe.display(), host);
        XSync(probe.display(), False);
    };
    setMapped(false);
    QTest::qWait(1500);
    const quint64 swapsAtRest = swaps();
    const double resting = cpuOver(preview.processId(), seconds);
    const bool swappedAtRest = swaps() != swapsAtRest;
    QVector<qint64> wakeMs;
    for (int wake = 0; wake < wakes; ++wake) {
        setMapped(false);
        QTest::qWait(1500);
        const quint64 before = swaps();
        setMapped(true);
        wakeMs.append(untilNextFrame(swaps, before));
        QTest::qWait(300);
    }
    std::printf("X11, the preview in a %dx%d host, %d s each:\n", size.width(), size.height(), seconds);
    std::printf("  drawing:        %.2f%% of a core\n", drawing);
    std::printf("  host unmapped:  %.2f%% of a core%s\n", resting,
                swappedAtRest ? " (it swapped at rest!)" : ", no swap");
    std::printf("  host mapped again to the next swap (at its expose): ");
    median(wakeMs, wakes);
    preview.kill();
    preview.waitForFinished();
    probe.destroyWindow(host);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const int wakes = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const int mutter = benchMutter(seconds, wakes);
    const int sway = benchSway(seconds, wakes);
    return benchX11Preview(seconds, wakes) || mutter || sway;
}
