/*
 * Settles from the raw arguments and the environment what must be known before the application
 * object exists: whether the first argument asks for text, and which platform and display Qt is to
 * use. The window system choice looks at the options first, then at the environment, and weighs
 * Wayland last. The help text is joined from a common part and two parts picked per system at
 * compile time. Nothing is kept between calls.
 */
#include "commandline.h"

#include <QCoreApplication>
#include <QString>

#include <cstdlib>
#include <cstring>

TextRequest textRequestFor(int argc, const char *const *argv)
{
    if (argc < 2 || !argv[1])
        return TextRequest::None;
    // The whole argument has to match: "--help=all", or "--help" behind another argument, gives
    // None.
    if (std::strcmp(argv[1], "--help") == 0)
        return TextRequest::Help;
    if (std::strcmp(argv[1], "--version") == 0)
        return TextRequest::Version;
    return TextRequest::None;
}

// Translated at run time; lupdate reads both systems' texts.
#ifdef Q_OS_WIN
static constexpr const char *program = "Kelvora.scr";
// QT_TRANSLATE_NOOP marks the text for extraction and yields it unchanged. helpText() looks it up
// under the same context, "CommandLine"; if the two differed, it would stay untranslated.
static constexpr const char *store = QT_TRANSLATE_NOOP("CommandLine",
                                                       "The settings are stored per user under the registry key\n"
                                                       "HKEY_CURRENT_USER\\Software\\Kelvora\\OrganizationDefaults.");
static constexpr const char *more = QT_TRANSLATE_NOOP("CommandLine", "More: the README.md that came with Kelvora.scr.");
#else
static constexpr const char *program = "Kelvora";
static constexpr const char *store = QT_TRANSLATE_NOOP("CommandLine",
                                                       "The settings are stored per user in $XDG_CONFIG_HOME/Kelvora.conf,\n"
                                                       "that is ~/.config/Kelvora.conf when XDG_CONFIG_HOME is unset.");
static constexpr const char *more = QT_TRANSLATE_NOOP("CommandLine",
                                                      "As an xscreensaver program it runs through kelvora-xscreensaver.\n"
                                                      "More: man Kelvora, man kelvora-xscreensaver,\n"
                                                      "/usr/share/doc/kelvora/README.md.");
#endif

std::string helpText()
{
    // Only this part holds %1, which arg() fills before the other parts are appended. Where no
    // installed translator knows a text, translate() returns the English, so the caller installs
    // its translator first.
    const QString text = QCoreApplication::translate(
        "CommandLine",
        "Usage: %1 [/s | /p <window id> | --help | --version]\n"
        "\n"
        "A screen saver: copies of one logo fly out of the distance towards you.\n"
        "Only the second character of the first argument counts, in either case:\n"
        "\n"
        "  /s               the saver, full screen on every monitor; a key, a click\n"
        "                   or moving the mouse ends it\n"
        "  /p <window id>   a live preview inside the window with this decimal id\n"
        "  (anything else)  the settings dialog with a live preview, as with no\n"
        "                   argument or /c\n"
        "  --help           this text\n"
        "  --version        the name and version\n");
    // The terminal's encoding, as the user's locale names it.
    return (text.arg(QLatin1String(program)) + QLatin1Char('\n') + QCoreApplication::translate("CommandLine", store)
            + QLatin1Char('\n') + QCoreApplication::translate("CommandLine", more) + QLatin1Char('\n'))
        .toLocal8Bit()
        .toStdString();
}

std::string versionText()
{
    // The literals are joined at compile time, so KELVORA_VERSION has to be a string literal
    // itself.
    return "Kelvora " KELVORA_VERSION "\n";
}

// Qt takes "-name value" and "--name value" alike.
static const char *optionValue(int argc, const char *const *argv, const char *name)
{
    const char *value = nullptr;
    // Stops one short of the end so that a value always follows: an option standing last without
    // one is not found. A later repeat replaces an earlier one: "-platform xcb --platform wayland"
    // gives "wayland".
    for (int i = 1; i + 1 < argc; ++i) {
        const char *argument = argv[i];
        if (argument[0] == '-' && argument[1] == '-')
            ++argument;
        if (argument[0] == '-' && std::strcmp(argument + 1, name) == 0)
            value = argv[++i];
    }
    return value;
}

static std::string firstOf(const char *given, const char *environment)
{
    // An option given with an empty value still wins over the environment; only null falls
    // through. An unset variable reads as an empty one.
    if (given)
        return given;
    const char *value = std::getenv(environment);
    return value ? value : "";
}

// The rule of launchModeFor() applied to the raw argv, because the window system is chosen before
// Qt has the arguments. The two have to change together.
static bool isPreview(int argc, const char *const *argv)
{
    return argc >= 2 && argv[1] && std::strlen(argv[1]) >= 2 && (argv[1][1] == 'p' || argv[1][1] == 'P');
}

WindowSystemChoice windowSystemChoiceFor(int argc, const char *const *argv, bool waylandPlugin)
{
    WindowSystemChoice choice;
    choice.platform = firstOf(optionValue(argc, argv, "platform"), "QT_QPA_PLATFORM");
    choice.display = firstOf(optionValue(argc, argv, "display"), "DISPLAY");
    const std::string waylandDisplay = firstOf(nullptr, "WAYLAND_DISPLAY");
    const bool waylandSession = !waylandDisplay.empty() || firstOf(nullptr, "XDG_SESSION_TYPE") == "wayland";
    if (!waylandSession)
        return choice;
    // The first reason that applies is the one told, and it keeps the platform and display found
    // above. Only the last case replaces them: XDG_SESSION_TYPE "wayland" without WAYLAND_DISPLAY
    // gives the display "wayland-0".
    if (!choice.platform.empty())
        choice.waylandUnused = "-platform or QT_QPA_PLATFORM asks for \"" + choice.platform + "\"";
    else if (!waylandPlugin)
        choice.waylandUnused = "Qt's Wayland plugin is not installed (Debian: qtwayland5)";
    else if (isPreview(argc, argv))
        choice.waylandUnused = "the preview draws inside an X11 window";
    else
        choice = {"wayland", waylandDisplay.empty() ? "wayland-0" : waylandDisplay, true, {}};
    return choice;
}
