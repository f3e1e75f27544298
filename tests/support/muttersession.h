#pragma once

#include "compositorsession.h"

#include <QList>
#include <QSize>

// GNOME's compositor, headless, with virtual monitors side by side and a
// session bus of its own. It offers no way to read back what an output
// shows: what its clients draw is told by their protocol traces.
class MutterSession : public CompositorSession
{
public:
    // Why no such session can run here, or an empty string.
    static QString unavailableReason();

    explicit MutterSession(const QList<QSize> &monitors);

    // For a client run as the compositor's user (asCompositorUser), the
    // only one the session bus lets in: mutter's socket and its bus.
    QStringList userEnvironment() const;
    // What GNOME's power management does when the screens blank: 3 off, 0 on.
    bool setPowerSaveMode(int mode) const;

private:
    QString m_busAddress;
};
