/*
 * Turns Windows' power and session messages into DisplayNews for one callback. A hidden window
 * receives them, newsIn() decodes them, and the window procedure passes on what is not empty. The
 * window, its registrations and the callback live in one shared Listener, so a process has one
 * listener at a time. Start and stop belong on the same thread, since a window can be destroyed
 * only by the thread that made it.
 */
#include "displaypower.h"

#include <windows.h>
#include <wtsapi32.h>

namespace {

const wchar_t listenerClass[] = L"KelvoraDisplayNews";

struct Listener
{
    HWND window = nullptr;
    HPOWERNOTIFY displayNotification = nullptr;
    bool sessionRegistered = false;
    std::function<void(const DisplayNews &)> tell;
};

Listener &listener()
{
    static Listener instance;
    return instance;
}

// Decodes one message; a message about anything else leaves both fields empty, and the callback is
// not called.
DisplayNews newsIn(UINT message, WPARAM wParam, LPARAM lParam)
{
    DisplayNews news;
    if (message == WM_POWERBROADCAST && wParam == PBT_POWERSETTINGCHANGE) {
        // The same message carries other power settings too, so the GUID is compared and the
        // length checked before the data is read as a DWORD.
        const auto *setting = reinterpret_cast<const POWERBROADCAST_SETTING *>(lParam);
        if (setting && IsEqualGUID(setting->PowerSetting, GUID_CONSOLE_DISPLAY_STATE)
            && setting->DataLength >= sizeof(DWORD))
            news.monitors = monitorPowerFromConsoleDisplayState(*reinterpret_cast<const DWORD *>(setting->Data));
    } else if (message == WM_WTSSESSION_CHANGE) {
        news.sessionPresent = sessionPresenceAfter(static_cast<unsigned long>(wParam));
    }
    return news;
}

LRESULT CALLBACK listenerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const DisplayNews news = newsIn(message, wParam, lParam);
    if ((news.monitors || news.sessionPresent) && listener().tell)
        listener().tell(news);
    if (message == WM_POWERBROADCAST)
        return TRUE;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

MonitorPower monitorPowerFromConsoleDisplayState(unsigned long state)
{
    switch (state) {
    case 0:
        return MonitorPower::Off;
    case 1:
    case 2:
        return MonitorPower::On;
    default:
        return MonitorPower::Unknown;
    }
}

std::optional<bool> sessionPresenceAfter(unsigned long sessionChange)
{
    switch (sessionChange) {
    case WTS_SESSION_LOCK:
    case WTS_CONSOLE_DISCONNECT:
    case WTS_REMOTE_DISCONNECT:
        return false;
    case WTS_SESSION_UNLOCK:
    case WTS_CONSOLE_CONNECT:
    case WTS_REMOTE_CONNECT:
        return true;
    // Changes such as a logon say nothing here, so the listener's last known answer stands.
    default:
        return std::nullopt;
    }
}

// A top-level window that is never shown: the system sends power settings
// and session changes to top-level windows that asked for them.
bool listenForDisplayNews(std::function<void(const DisplayNews &)> tell)
{
    Listener &state = listener();
    // A second call replaces the first listener and its callback.
    if (state.window)
        stopListeningForDisplayNews();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = listenerProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = listenerClass;
    // Stopping leaves the class registered, so a later start finds it there and goes on.
    if (!RegisterClassW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    state.window = CreateWindowExW(0, listenerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (!state.window)
        return false;
    // Has to be stored before the registrations, or the first state told would find no callback.
    state.tell = std::move(tell);
    // Windows tells the display's state at once on registering.
    state.displayNotification =
        RegisterPowerSettingNotification(state.window, &GUID_CONSOLE_DISPLAY_STATE, DEVICE_NOTIFY_WINDOW_HANDLE);
    state.sessionRegistered = WTSRegisterSessionNotification(state.window, NOTIFY_FOR_THIS_SESSION);
    // One of the two is enough: the other kind of news then just never comes.
    if (state.displayNotification || state.sessionRegistered)
        return true;
    stopListeningForDisplayNews();
    return false;
}

// Both registrations are undone while the window they name still exists. The reset at the end
// drops the callback with whatever it captured, and makes a repeated call do nothing.
void stopListeningForDisplayNews()
{
    Listener &state = listener();
    if (state.displayNotification)
        UnregisterPowerSettingNotification(state.displayNotification);
    if (state.sessionRegistered)
        WTSUnRegisterSessionNotification(state.window);
    if (state.window)
        DestroyWindow(state.window);
    state = Listener();
}
