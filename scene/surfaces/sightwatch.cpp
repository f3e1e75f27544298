/*
 * Gives the default answers of a watch and keeps the process-wide current one.
 */
#include "sightwatch.h"

#include <QPointer>

static QPointer<SightWatch> &currentWatch()
{
    static QPointer<SightWatch> watch;
    return watch;
}

MonitorPower SightWatch::powerOf(const QScreen *) const
{
    return MonitorPower::Unknown;
}

bool SightWatch::sessionPresent() const
{
    return true;
}

SightWatch *SightWatch::current()
{
    static SightWatch alwaysOn;
    // The QPointer turns null once its watch is destroyed, so this falls back to alwaysOn.
    return currentWatch() ? currentWatch().data() : &alwaysOn;
}

void SightWatch::makeCurrent(SightWatch *watch)
{
    currentWatch() = watch;
}
