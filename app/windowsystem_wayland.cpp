/*
 * Tries a Wayland display by briefly connecting to it, and words a failure as a reason for the
 * user.
 */
#include "windowsystem.h"

#include "messagetext.h"

#include <wayland-client.h>

std::string waylandUnreachableReason(const std::string &display)
{
    wl_display *connection = wl_display_connect(display.c_str());
    if (!connection)
        return "the Wayland display " + quotedForMessage(QString::fromLocal8Bit(display.c_str())).toStdString()
            + " could not be reached: no compositor there, or this user may not use it";
    // The connection was only the test; left open, it would leak.
    wl_display_disconnect(connection);
    return {};
}
