/*
 * Reads the X server's DPMS state on Qt's own connection and translates it into MonitorPower. Each
 * call is a fresh query, so a caller that wants changes has to ask repeatedly.
 */
#include "displaypower.h"

#include <QX11Info>

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

MonitorPower monitorPowerFromDpms(bool enabled, int level)
{
    // The level is ignored while DPMS is disabled: even DPMSModeOff then counts as On.
    if (!enabled)
        return MonitorPower::On;
    switch (level) {
    case DPMSModeOn:
        return MonitorPower::On;
    case DPMSModeStandby:
        return MonitorPower::Standby;
    case DPMSModeSuspend:
        return MonitorPower::Suspend;
    case DPMSModeOff:
        return MonitorPower::Off;
    default:
        return MonitorPower::Unknown;
    }
}

std::optional<MonitorPower> readDpmsPower()
{
    if (!QX11Info::isPlatformX11())
        return std::nullopt;
    Display *display = QX11Info::display();
    int eventBase = 0, errorBase = 0;
    if (!display || !DPMSQueryExtension(display, &eventBase, &errorBase) || !DPMSCapable(display))
        return std::nullopt;
    CARD16 level = DPMSModeOn;
    BOOL enabled = False;
    if (!DPMSInfo(display, &level, &enabled))
        return std::nullopt;
    return monitorPowerFromDpms(enabled, level);
}
