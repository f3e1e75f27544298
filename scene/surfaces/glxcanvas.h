#pragma once

#include "scenecanvas.h"

// A context on X11's GLX made over a connection of the canvas's own to the
// server `displayName` names, drawing into the native window `window`,
// whose visual it takes. Null where GLX cannot draw there: the toolkit's
// own context is the one to try then.
std::unique_ptr<SceneCanvas> makeGlxCanvas(const char *displayName, unsigned long window);
