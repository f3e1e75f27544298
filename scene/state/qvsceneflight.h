#pragma once

#include "qvscenestate.h"

#include <QElapsedTimer>

// A scene and the clock it flies on: the clock starts with the scene, and
// each step moves the scene on to the clock's time. One owner steps it once
// per frame; the windows that show it only read it.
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

    // Moves a started scene on to now.
    void step()
    {
        if (m_scene.isStarted())
            m_scene.advanceTo(double(m_clock.elapsed()));
    }

private:
    QvSceneState m_scene;
    QElapsedTimer m_clock;
};
