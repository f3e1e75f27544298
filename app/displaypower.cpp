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
