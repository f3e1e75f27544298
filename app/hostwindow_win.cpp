#include "hostwindow.h"

#include <windows.h>

static HWND handleOf(NativeWindow window)
{
    return reinterpret_cast<HWND>(window);
}

bool windowExists(NativeWindow window)
{
    return IsWindow(handleOf(window)) != FALSE;
}

bool makeChildOf(NativeWindow child, NativeWindow parent)
{
    // A null parent would make the child a top-level window instead.
    if (!windowExists(parent))
        return false;
    // A window that had no parent yet answers null on success as well.
    SetLastError(ERROR_SUCCESS);
    return SetParent(handleOf(child), handleOf(parent)) != nullptr || GetLastError() == ERROR_SUCCESS;
}

ClientSize clientSizeOf(NativeWindow window)
{
    RECT area = {};
    if (!GetClientRect(handleOf(window), &area))
        return {};
    // The client rectangle's left and top are always 0.
    return {int(area.right), int(area.bottom)};
}
