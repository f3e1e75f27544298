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

// The window system the toolkit will be asked for, as it chooses it: the
// command line's -platform and -display over QT_QPA_PLATFORM and DISPLAY.
// Empty where nothing names one.
struct WindowSystemChoice
{
    std::string platform;
    std::string display;
};
WindowSystemChoice windowSystemChoiceFor(int argc, const char *const *argv);
