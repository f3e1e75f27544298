#pragma once

#include "qtscenewindow.h"
#include "scenefixture.h"
#include "scenepacer.h"

// A scene window of type Window with the pacer of its own flight, as the
// program pairs them: `window.pacer` steps it and changes its settings.
struct PacerHolder
{
    explicit PacerHolder(const SceneSetup &setup) : pacer(setup) {}
    ScenePacer pacer;
};

template <class Window>
class Paced : public PacerHolder, public Window
{
public:
    explicit Paced(const SceneSetup &setup) : PacerHolder(setup), Window(pacer.flight()) { pacer.show(this); }
};

// One flight on two scene windows, as a span over two monitors has it.
struct PacedPair
{
    explicit PacedPair(const SceneSetup &setup) : pacer(setup), left(pacer.flight()), right(pacer.flight())
    {
        pacer.show(&left);
        pacer.show(&right);
    }

    // Both shown at `size` and drawn once.
    bool showInitialised(const QSize &size)
    {
        return ::showInitialised(left, size) && ::showInitialised(right, size);
    }

    ScenePacer pacer;
    QtSceneWindow left, right;
};
