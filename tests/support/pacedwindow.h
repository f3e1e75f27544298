#pragma once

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
