#pragma once

// How each system tells the power of its monitors and whether the user's
// session is here. No Qt here: the Windows implementation is compile-checked
// with a cross compiler that has no Qt.

#include "sight.h"

#include <functional>
#include <optional>

// GNOME's mutter: the PowerSaveMode property of
// org.gnome.Mutter.DisplayConfig, 0 (on) to 3 (off), -1 where unknown.
MonitorPower monitorPowerFromPowerSaveMode(int mode);
// wlroots' zwlr_output_power_v1: 0 off, 1 on.
MonitorPower monitorPowerFromWlrPowerMode(unsigned mode);
// KWin's org_kde_kwin_dpms: the DPMS levels, 0 (on) to 3 (off).
MonitorPower monitorPowerFromKwinDpmsMode(unsigned mode);

#ifdef _WIN32
// What a notification told; empty fields it did not tell.
struct DisplayNews
{
    std::optional<MonitorPower> monitors;
    std::optional<bool> sessionPresent;
};

// The console display's state of GUID_CONSOLE_DISPLAY_STATE: 0 off, 1 on,
// 2 dimmed (still seen).
MonitorPower monitorPowerFromConsoleDisplayState(unsigned long state);
// After a WTS_* session change: whether the session is here, or empty for
// a change that does not say.
std::optional<bool> sessionPresenceAfter(unsigned long sessionChange);
// Listens through a hidden window of its own, which the thread's message
// loop serves: `tell` hears every notification about the console display
// and the session. False, listening to nothing, where the window or the
// registrations could not be made.
bool listenForDisplayNews(std::function<void(const DisplayNews &)> tell);
void stopListeningForDisplayNews();
#else
// X11's DPMS extension: whether DPMS is enabled and its power level
// (DPMSModeOn 0 to DPMSModeOff 3). Disabled, the monitors never sleep.
MonitorPower monitorPowerFromDpms(bool enabled, int level);
// The X server's DPMS state as it is now; empty where the session is not
// X11 or the server lacks the extension.
std::optional<MonitorPower> readDpmsPower();
#endif
