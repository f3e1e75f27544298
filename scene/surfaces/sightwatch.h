#pragma once

#include "sight.h"

#include <QObject>

class QScreen;

// What the system says about who can see the screen: each monitor's power
// and whether the user's session is here (not locked, switched away from or
// disconnected). This one knows nothing and says "on" and "here"; the
// program's own watch listens to its system. Every pacer asks the watch
// made current, and hears from it when anything changes.
class SightWatch : public QObject
{
    Q_OBJECT

public:
    explicit SightWatch(QObject *parent = nullptr) : QObject(parent) {}

    virtual MonitorPower powerOf(const QScreen *screen) const;
    virtual bool sessionPresent() const;

    // The one watch pacers made from now on listen to; without one, an
    // always-on watch that never changes.
    static SightWatch *current();
    static void makeCurrent(SightWatch *watch);

signals:
    void changed();
};
