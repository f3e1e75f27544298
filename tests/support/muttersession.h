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
};
