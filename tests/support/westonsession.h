#pragma once

#include "compositorsession.h"

// A headless weston with one output, software rendering and the session's
// desktop: its panel is the bar. Started with --debug, which lets
// weston-screenshooter read back what the output shows.
class WestonSession : public CompositorSession
{
public:
    // Why no such session can run here, or an empty string.
    static QString unavailableReason();

    explicit WestonSession(const QSize &output);

    // What the output shows.
    QImage grab();
};
