// Measures the settings dialog against the saver on the same screen: time
// from process start to the first window shown, to the first frame on it
// (the first lit pixel) and peak resident memory, the memory the logo
// list's icons take against full-size pictures, and what drawing the icons
// costs when the list's popup first shows.
// Run under an X server: xvfb-run -a -s "-screen 0 1280x1024x24" bench/bench_settingsdialog

#include "benchscene.h"
#include "logoentry.h"
#include "logopicture.h"
#include "qtsettings.h"
#include "x11probe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cstdio>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

static qint64 bytesOf(const QPixmap &pixmap)
{
    return qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

static void measureIcons()
{
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QtSettings dialog(readSceneSetup());
    const QComboBox *logos = dialog.findChild<QComboBox *>();
    qint64 kept = 0;
    for (int i = 0; i < logos->count(); ++i) {
        const QIcon icon = logos->itemIcon(i);
        if (!icon.isNull())
            kept += bytesOf(icon.pixmap(icon.availableSizes().value(0)));
    }
    qint64 full = 0;
    for (int row = 0; row < logoCatalogue.size(); ++row)
        full += bytesOf(QPixmap::fromImage(loadLogoPicture(row)));
    std::printf("logo icons (%d): scaled %.2f MiB, full size %.2f MiB, ratio %.1f\n",
                int(logoCatalogue.size()), kept / 1048576.0, full / 1048576.0, double(full) / kept);
}

// Time to show the list's popup and draw its rows, or -1.
static qint64 popupShownMs(QComboBox *logos)
{
    QElapsedTimer clock;
    clock.start();
    logos->showPopup();
    if (!QTest::qWaitForWindowExposed(logos->view()->window()))
        return -1;
    logos->view()->viewport()->repaint();
    const qint64 ms = clock.elapsed();
    logos->hidePopup();
    return ms;
}

// The icons are decoded when first drawn: the popup's first showing pays
// for the rows it shows.
static void measurePopup()
{
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QtSettings dialog(readSceneSetup());
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return;
    QComboBox *logos = dialog.findChild<QComboBox *>();
    const int before = logoPicturesDecoded();
    const qint64 firstMs = popupShownMs(logos);
    const int decoded = logoPicturesDecoded() - before;
    const qint64 againMs = popupShownMs(logos);
    std::printf("logo popup: first shown in %lld ms (%d icons decoded), again in %lld ms\n", firstMs, decoded,
                againMs);
}

struct Run
{
    qint64 startMs = -1;
    qint64 frameMs = -1;
    qint64 peakKiB = -1;
};

// Reads the raw pixels: anything but black means a frame has been drawn.
static bool hasLitPixel(const X11Probe &probe, unsigned long window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(probe.display(), window, &attributes))
        return false;
    XImage *image = XGetImage(probe.display(), window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), 0x00ffffff, ZPixmap);
    if (!image)
        return false;
    const char *data = image->data;
    const qint64 bytes = qint64(image->bytes_per_line) * image->height;
    const bool lit = std::any_of(data, data + bytes, [](char byte) { return byte != 0; });
    XDestroyImage(image);
    return lit;
}

static Run runOnce(const X11Probe &probe, const QStringList &arguments)
{
    QTemporaryDir configHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Run run;
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(KELVORA_BINARY), arguments);
    if (!program.waitForStarted())
        return run;
    QList<unsigned long> windows;
    while ((windows = probe.windowsOfProcess(program.processId())).isEmpty() && clock.elapsed() < 30000)
        QThread::msleep(2);
    run.startMs = clock.elapsed();
    while (!windows.isEmpty() && !hasLitPixel(probe, windows.first()) && clock.elapsed() < 30000)
        QThread::msleep(1);
    run.frameMs = clock.elapsed();
    QThread::sleep(2);  // a couple of seconds of drawing
    run.peakKiB = statusKiB(QString::number(program.processId()), "VmHWM:");
    for (unsigned long window : windows)
        probe.sendCloseRequest(window);
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(2000);
    }
    return run;
}

static const int runCount = 5;

static Run median(const X11Probe &probe, const QStringList &arguments)
{
    QVector<Run> runs;
    for (int i = 0; i < runCount; ++i)
        runs.append(runOnce(probe, arguments));
    auto middle = [&](auto field) {
        QVector<qint64> values;
        for (const Run &run : runs)
            values.append(run.*field);
        std::sort(values.begin(), values.end());
        return values.at(runCount / 2);
    };
    return {middle(&Run::startMs), middle(&Run::frameMs), middle(&Run::peakKiB)};
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    measurePopup();
    measureIcons();

    X11Probe probe;
    const Run dialog = median(probe, {});
    const Run saver = median(probe, {QStringLiteral("/s")});
    std::printf("start-up to first window, median of 5: dialog %lld ms, saver %lld ms, ratio %.2f\n",
                dialog.startMs, saver.startMs, double(dialog.startMs) / saver.startMs);
    std::printf("start-up to first frame, median of 5: dialog %lld ms, saver %lld ms\n", dialog.frameMs,
                saver.frameMs);
    std::printf("peak RSS: dialog %lld KiB, saver %lld KiB, ratio %.2f\n", dialog.peakKiB, saver.peakKiB,
                double(dialog.peakKiB) / saver.peakKiB);
    return 0;
}
