#pragma once

#include <string>

// Asked for by the first argument, exactly `--help` or `--version`: text on
// standard output instead of a mode. Read from argv before the application
// object exists, so that neither needs a display. (Under the host's
// convention their second character, "-", would open the settings.)
enum class TextRequest { None, Help, Version };
TextRequest textRequestFor(int argc, const char *const *argv);

std::string helpText();
std::string versionText();

// The window system the toolkit will be asked for: the command line's
// -platform over QT_QPA_PLATFORM; where neither names one, Wayland in a
// Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE "wayland") when
// Qt's Wayland plugin is installed and the mode can use it, else Qt's
// default, X11. `display` is the one it is to show on: -display or DISPLAY
// for X11, WAYLAND_DISPLAY (or libwayland's default) for Wayland.
struct WindowSystemChoice
{
    std::string platform;
    std::string display;
    // Set when the platform is this session's Wayland, chosen here: the
    // toolkit has to be told.
    bool waylandForSession = false;
    // A Wayland session whose Wayland is not used, and why not.
    std::string waylandUnused;
};
// `waylandPlugin`: whether Qt's Wayland plugin is installed. The preview's
// host is an X11 window: it never takes Wayland by itself.
WindowSystemChoice windowSystemChoiceFor(int argc, const char *const *argv, bool waylandPlugin);
