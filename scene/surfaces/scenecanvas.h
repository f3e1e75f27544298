#pragma once

#include "glcapabilities.h"

#include <QString>

#include <memory>

class QWindow;

// The OpenGL context a scene window draws with, current on that window,
// each frame swapped straight to it. On X11 it talks to the server over a
// connection of its own: on the toolkit's, every reply the driver waits for
// in a frame (the window's size, each swap) first wakes the toolkit's
// reader thread, which hands it over, two thread switches a frame more.
class SceneCanvas
{
public:
    virtual ~SceneCanvas() = default;

    // How it reaches the window system: over a connection of its own where
    // that is cheaper, or over the toolkit's, where a hold the window puts
    // on the X server must not keep the drawing waiting.
    enum class Connection { Cheapest, Toolkit };
    // Made current on `window`, or null with the reason in `problem`.
    static std::unique_ptr<SceneCanvas> create(QWindow *window, Connection connection, QString *problem);

    virtual bool makeCurrent() = 0;
    // Whether it is current on its window already: making it current anew
    // costs the driver's validation of the whole drawable.
    virtual bool isCurrent() const = 0;
    virtual void doneCurrent() = 0;
    virtual void swapBuffers() = 0;
    // Of the context, which must be current.
    virtual GLCapabilities capabilities() const = 0;
};
