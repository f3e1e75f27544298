/*
 * Translates the power numbers of three display interfaces into MonitorPower; a number outside an
 * interface's range, such as mutter's -1, becomes Unknown.
 */
#include "displaypower.h"

MonitorPower monitorPowerFromPowerSaveMode(int mode)
{
    switch (mode) {
    case 0:
        return MonitorPower::On;
    case 1:
        return MonitorPower::Standby;
    case 2:
        return MonitorPower::Suspend;
    case 3:
        return MonitorPower::Off;
    default:
        return MonitorPower::Unknown;
    }
}

MonitorPower monitorPowerFromWlrPowerMode(unsigned mode)
{
    switch (mode) {
    case 0:
        return MonitorPower::Off;
    case 1:
        return MonitorPower::On;
    default:
        return MonitorPower::Unknown;
    }
}

// The same levels as mutter's.
MonitorPower monitorPowerFromKwinDpmsMode(unsigned mode)
{
    // The range is checked before the cast, so only 0 to 3 are handed on.
    return mode <= 3 ? monitorPowerFromPowerSaveMode(int(mode)) : MonitorPower::Unknown;
}
