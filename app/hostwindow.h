#pragma once

// The few native window calls the program needs: whether there is a window
// system at all, and for the preview, living inside a window of another
// program: the Screen Saver settings page on Windows, a screen-saver host
// such as xscreensaver on X11. No Qt here: the Windows implementation is
// compile-checked with a cross compiler that has no Qt.

#include "commandline.h"

#include <cstdint>
#include <string>

// A native window handle (HWND, X11 window id), widened to pointer size.
using NativeWindow = std::uintptr_t;

struct ClientSize
{
    int width = 0;
    int height = 0;
};

// Asked before the toolkit starts, which aborts the program when it cannot
// reach its window system: why the window system chosen cannot be reached;
// empty when it can, or when only the toolkit can tell.
std::string windowSystemUnreachableReason(const WindowSystemChoice &windowSystem);

// Windows gives a program with windows no console: standard output, unless
// redirected, goes to the console of the program that started this one, if
// it has one. Elsewhere nothing to do.
void useStartingConsoleForOutput();

// Whether this session's windows are native windows another program's
// window can hold: empty when they are, else why not.
std::string hostWindowsUnavailableReason();
bool windowExists(NativeWindow window);
// The size of the window's drawing area; 0 x 0 for a window that does not exist.
ClientSize clientSizeOf(NativeWindow window);
// Brackets one frame drawn into a window inside `host`: false, and nothing
// held, when the host is gone. While held, the host cannot go: some GL
// drivers fail badly on a window that vanishes in the middle of a frame.
bool beginFrameInside(NativeWindow host);
void endFrameInside();
// Empty when `child` exists and sits directly inside `parent`, else why not.
std::string childWindowProblem(NativeWindow child, NativeWindow parent);
