#pragma once

#include "qtmain.h"

#include <QObject>

#include <memory>
#include <vector>

class QScreen;
class ScenePacer;

// The running saver's windows, one per monitor, each covering its whole
// monitor. Follows the monitors while the saver runs: one that is plugged
// in, docked or woken gets a window of its own, and one that goes takes its
// window with it rather than leaving it over another monitor's. Without
// OpenGL every monitor is still covered, in black.
//
// Each window flies on its own, centred on its monitor, with a pacer of its
// own; or, when the settings ask for one flight across all monitors, every
// window shows its part of one flight whose view is the desktop, the box
// around all monitors, paced once for all of them.
class SaverScreens : public QObject
{
    Q_OBJECT

public:
    // Every window starts from `setup`, a monitor plugged in later too.
    // `overlays`: the windows are Wayland layer surfaces.
    SaverScreens(const SceneSetup &setup, bool overlays);
    ~SaverScreens() override;

    void cover(QScreen *screen);
    void uncover(QScreen *screen);

private:
    struct Cover
    {
        std::shared_ptr<ScenePacer> pacer;  // the one of the span, or the window's own
        std::unique_ptr<QtMain> window;
    };

    std::shared_ptr<ScenePacer> pacerForNewWindow();
    std::vector<Cover>::iterator coverOf(const QScreen *screen);
    void reshapeSpan();
    void reportNoOpenGL(const QString &reason);

    SceneSetup m_setup;
    const bool m_overlays;
    std::shared_ptr<ScenePacer> m_span;  // one flight across all monitors, if asked for
    bool m_noOpenGLReported = false;
    std::vector<Cover> m_covers;  // the first window has the keyboard
};
