#pragma once

#include "qvscenestate.h"

#include <QElapsedTimer>

// A scene and the clock it flies on: the clock starts with the scene, and
// each step moves the scene on to the clock's time. One owner steps it once
// per frame; the windows that show it only read it. The clock stands still
// while the flight rests: woken, it goes on from where it stopped rather
// than leaping over the time nobody watched.
class QvSceneFlight
{
public:
    explicit QvSceneFlight(const SceneSetup &setup) : m_scene(setup) {}

    QvSceneState &scene() { return m_scene; }
    const QvSceneState &scene() const { return m_scene; }

    // Starts the scene for a view `width` pixels wide; once only.
    void start(int width)
    {
        if (m_scene.isStarted())
            return;
        m_scene.start(width);
        m_clock.start();
    }

    // Moves a started scene on to now; a resting one stays where it is.
    void step()
    {
        if (m_scene.isStarted())
            m_scene.advanceTo(double(flownMs()));
    }

    void rest()
    {
        if (!m_clock.isValid())
            return;
        m_flownBeforeRest += m_clock.elapsed();
        m_clock.invalidate();
    }
    void wake()
    {
        if (m_scene.isStarted() && !m_clock.isValid())
            m_clock.start();
    }
    bool isResting() const { return m_scene.isStarted() && !m_clock.isValid(); }

    // The time flown since the start, rests left out.
    qint64 flownMs() const { return m_flownBeforeRest + (m_clock.isValid() ? m_clock.elapsed() : 0); }

private:
    QvSceneState m_scene;
    QElapsedTimer m_clock;  // since the start or the last rest's end; invalid at rest
    qint64 m_flownBeforeRest = 0;
};
