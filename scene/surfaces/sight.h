#pragma once

// Whether anyone can see what a pacer's windows show, decided from what the
// system tells. No Qt here: the Windows notifications are read in code that
// is compile-checked without Qt.

#include <vector>

// A monitor's power as the system reports it. Where the system cannot tell,
// Unknown: it counts as on, so such systems go on as before.
enum class MonitorPower { On, Standby, Suspend, Off, Unknown };

// One window of a pacer: whether it can be seen at all (shown, not covered
// by an unmapped host) and the power of the monitor it is on.
struct WindowSight
{
    bool visible = true;
    MonitorPower monitor = MonitorPower::Unknown;
};

enum class Pace { Draw, Rest };

bool monitorLit(MonitorPower power);
// Draw while the session is present and any one window can be seen on a lit
// monitor; rest otherwise, a pacer without windows too.
Pace paceFor(const std::vector<WindowSight> &windows, bool sessionPresent);
