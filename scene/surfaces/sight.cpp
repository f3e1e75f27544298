/*
 * Folds window visibility, monitor power and session presence into one choice between drawing and
 * resting.
 */
#include "sight.h"

#include <algorithm>

bool monitorLit(MonitorPower power)
{
    // Standby and Suspend count as dark, just like Off.
    return power == MonitorPower::On || power == MonitorPower::Unknown;
}

Pace paceFor(const std::vector<WindowSight> &windows, bool sessionPresent)
{
    const bool seen = std::any_of(windows.begin(), windows.end(), [](const WindowSight &window) {
        return window.visible && monitorLit(window.monitor);
    });
    return sessionPresent && seen ? Pace::Draw : Pace::Rest;
}
