#include "launchmode.h"

LaunchMode launchModeFor(const QStringList &arguments)
{
    if (arguments.size() < 2 || arguments.at(1).size() < 2)
        return LaunchMode::Settings;
    // Unicode's simple lower-case mapping, compared as a whole code unit:
    // anything above U+00FF is settings, whatever its low byte (U+0173 is
    // not "s"), and no case folding (U+017F, long s, stays itself).
    const QChar letter = arguments.at(1).at(1).toLower();
    if (letter.unicode() > 0xff)
        return LaunchMode::Settings;
    if (letter == QLatin1Char('p'))
        return LaunchMode::Preview;
    if (letter == QLatin1Char('s'))
        return LaunchMode::Saver;
    return LaunchMode::Settings;
}
