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
#include "relayedsaver.h"
#include "swapcounter.h"
#include "swaysession.h"
#include "tracedsaver.h"
#include "x11probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>

// The process's CPU over so many seconds, in % of one core.
static double cpuOver(qint64 pid, int seconds)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 before = cpuNanosecondsOf(pid);
    QTest::qWait(seconds * 1000);
    return 100.0 * double(cpuNanosecondsOf(pid) - before) / double(clock.nsecsElapsed());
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

// One program's figures: its CPU while drawing, then while nobody can see
// it, and the time from `setSeen(true)` to its next frame, `wakes` times.
static void measureRest(const char *title, const char *unseen, const char *seenAgain, qint64 pid,
                        const std::function<quint64()> &frames, const std::function<void(bool)> &setSeen,
                        int seconds, int wakes)
{
    const double drawing = cpuOver(pid, seconds);
    setSeen(false);
    QTest::qWait(1500);
    const quint64 framesAtRest = frames();
    const double resting = cpuOver(pid, seconds);
    const bool drewAtRest = frames() != framesAtRest;
    QVector<qint64> wakeMs;
    for (int wake = 0; wake < wakes; ++wake) {
        setSeen(false);
        QTest::qWait(1500);
        const quint64 before = frames();
        setSeen(true);
        wakeMs.append(untilNextFrame(frames, before));
        QTest::qWait(300);
    }
    std::printf("%s, %d s each:\n", title, seconds);
    std::printf("  %-14s %.2f%% of a core\n", "drawing:", drawing);
    std::printf("  %-14s %.2f%% of a core%s\n", unseen, resting, drewAtRest ? " (it drew at rest!)" : ", no frame");
    std::printf("  %s to the next frame: ", seenAgain);
    median(wakeMs, wakes);
}

static int benchMutter(int seconds, int wakes)
{
    const QString why = MutterSession::unavailableReason();
    if (!why.isEmpty()) {
        std::printf("mutter: skipped, %s\n", qPrintable(why));
        return 0;
    }
    const MutterSession mutter({QSize(640, 480)});
    if (!mutter.isRunning()) {
        std::printf("mutter did not start: %s\n", qPrintable(mutter.errorString()));
        return 1;
    }
    TracedSaver saver(mutter);
    if (!QTest::qWaitFor([&] { return saver.commits() > 40; }, 30000)) {
        std::printf("the saver drew nothing\n");
        return 1;
    }
    // From gdbus's return, when mutter has set the mode, to the trace
    // showing a commit: polled every millisecond.
    measureRest("mutter, one 640x480 monitor (traced, frames counted as commits)", "monitors off:",
                "on again (from gdbus's return)", saver.pid(), [&] { return quint64(saver.commits()); },
                [&](bool on) { mutter.setPowerSaveMode(on ? 0 : 3); }, seconds, wakes);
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
    if (!QTest::qWaitFor([&] { return saver.commits() > 40 && saver.askedPowerOf(output); }, 30000)) {
        std::printf("the saver drew nothing, or did not ask for the output's power\n");
        return 1;
    }
    measureRest("sway, one 640x480 output (traced, frames counted as commits)", "output off:",
                "on again (from the relay's change; asked once a second)", saver.pid(), [&] { return quint64(saver.commits()); },
                [&](bool on) { saver.setPower(output, on); }, seconds, wakes);
    return 0;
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
    QTemporaryDir settings;
    const SwapCounter counter;
    QProcess preview;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", settings.path());
    counter.addTo(environment);
    preview.setProcessEnvironment(environment);
    preview.start(KELVORA_BINARY, {"/p", QString::number(host)});
    const auto swaps = [&] { return counter.swaps(); };
    if (!QTest::qWaitFor([&] { return swaps() > 40; }, 30000)) {
        std::printf("the preview drew nothing\n");
        return 1;
    }
    const auto setMapped = [&](bool mapped) {
        mapped ? XMapWindow(probe.display(), host) : XUnmapWindow(probe.display(), host);
        XSync(probe.display(), False);
    };
    // The host is found shown again at the preview's expose.
    measureRest(qPrintable(QString("X11, the preview in a %1x%2 host (frames counted at the swap)")
                               .arg(size.width())
                               .arg(size.height())),
                "host unmapped:", "host mapped again", preview.processId(), swaps, setMapped, seconds, wakes);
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
