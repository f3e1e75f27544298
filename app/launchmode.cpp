#include "launchmode.h"

LaunchMode launchModeFor(const QStringList &arguments)
{
    if (arguments.size() < 2 || arguments.at(1).size() < 2)
        return LaunchMode::Settings;
    const QChar letter = arguments.at(1).at(1).toLower();
    if (letter == QLatin1Char('p'))
        return LaunchMode::Preview;
    if (letter == QLatin1Char('s'))
        return LaunchMode::Saver;
    return LaunchMode::Settings;
}
