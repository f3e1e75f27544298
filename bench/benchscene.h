#pragma once

#include "qtscenewindow.h"
#include "scenefixture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

// The real scene window, with a frame that can be driven directly: no event
// loop and no pacer, only what one frame of the scene costs, stepped, shown
// and finished.
class BenchScene : public QtSceneWindow
{
public:
    explicit BenchScene(const SceneSettings &settings = {})
        : BenchScene(std::make_shared<QvSceneFlight>(SceneSetup{settings, 1, 1, false}))
    {
    }

    QvSceneState &scene() { return m_flight->scene(); }

    void drawFinishedFrame()
    {
        m_flight->step();
        drawFrame();
        makeCurrent();
        glFinish();
    }

private:
    explicit BenchScene(const std::shared_ptr<QvSceneFlight> &flight)
        : QtSceneWindow(flight)
        , m_flight(flight)
    {
        connect(this, &QtSceneWindow::drawingStarted, this, [this] { m_flight->start(viewWidth()); });
    }

    const std::shared_ptr<QvSceneFlight> m_flight;
};

// CPU time of the whole process, the driver's threads included.
inline double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

inline double wallMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A memory figure of a process, in KiB, from /proc/<pid>/status ("self" for
// this one): field "VmRSS:" now, or "VmHWM:" at its peak.
inline qint64 statusKiB(const QString &pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Benchmarks start from the default settings, never the user's.
inline void useFreshSettings(QTemporaryDir &folder)
{
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
}

