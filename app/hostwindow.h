#pragma once

// The native window calls the preview needs, living inside a window of
// another program: the Screen Saver settings page on Windows, a
// screen-saver host such as xscreensaver on X11. No Qt here: the Windows
// implementation is compile-checked with a cross compiler that has no Qt.

#include <cstdint>
#include <string>

// A native window handle (HWND, X11 window id), widened to pointer size.
using NativeWindow = std::uintptr_t;

struct ClientSize
{
    int width = 0;
    int height = 0;
};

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
