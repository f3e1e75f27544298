#pragma once

// The few native window calls the preview needs, so that it can live inside
// a window of another program: the Screen Saver settings page on Windows, a
// screen-saver host such as xscreensaver on X11. No Qt here: the Windows
// implementation is compile-checked with a cross compiler that has no Qt.

#include <cstdint>

// A native window handle (HWND, X11 window id), widened to pointer size.
using NativeWindow = std::uintptr_t;

struct ClientSize
{
    int width = 0;
    int height = 0;
};

bool windowExists(NativeWindow window);
// False, and nothing changed, when either window does not exist.
bool makeChildOf(NativeWindow child, NativeWindow parent);
// The size of the window's drawing area; 0 x 0 for a window that does not exist.
ClientSize clientSizeOf(NativeWindow window);
