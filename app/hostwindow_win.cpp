/*
 * Answers the preview's questions about its host window with plain Win32 calls. Nothing is held
 * during a frame, so beginFrameInside() only checks that the host exists and endFrameInside() has
 * nothing to release.
 */
#include "hostwindow.h"

#include <windows.h>

static HWND handleOf(NativeWindow window)
{
    return reinterpret_cast<HWND>(window);
}

static std::string lastErrorText()
{
    // Read first, as the calls below may overwrite it.
    const DWORD code = GetLastError();
    char text[256] = {};
    // System messages can hold inserts such as %1; no arguments are passed for them, so they are
    // left as they are.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        code, 0, text, sizeof text, nullptr);
    std::string reason(text, length);
    // The text goes inside parentheses: "Access is denied.\r\n" becomes "Access is denied".
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "error " + std::to_string(code) : reason;
}

std::string hostWindowsUnavailableReason()
{
    return {};
}

bool windowExists(NativeWindow window)
{
    return IsWindow(handleOf(window)) != FALSE;
}

ClientSize clientSizeOf(NativeWindow window)
{
    RECT area = {};
    if (!GetClientRect(handleOf(window), &area))
        return {};
    // The client rectangle's left and top are always 0.
    return {int(area.right), int(area.bottom)};
}

// Windows' drivers cope with a window destroyed under a frame.
bool beginFrameInside(NativeWindow host)
{
    return windowExists(host);
}

void endFrameInside()
{
}

std::string childWindowProblem(NativeWindow child, NativeWindow parent)
{
    if (!IsWindow(handleOf(child)))
        return "the preview's window could not be made (" + lastErrorText() + ")";
    // Comes before GetParent(), which returns the owner for a popup window and so proves nesting
    // only for a child.
    if (!(GetWindowLongPtrW(handleOf(child), GWL_STYLE) & WS_CHILD))
        return "the preview's window is not a child window";
    if (GetParent(handleOf(child)) != handleOf(parent))
        return "the preview's window is not inside it";
    return {};
}
