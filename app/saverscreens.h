#pragma once

#include "qtmain.h"

#include <QBasicTimer>
#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <memory>

class QScreen;

// The running saver's windows, one per monitor, each covering its whole
// monitor. Follows the monitors while the saver runs: one that is plugged
// in, docked or woken gets a window of its own, and one that goes takes its
// window with it rather than leaving it over another monitor's. Without
// OpenGL every monitor is still covered, in black.
//
// Each window flies on its own, centred on its monitor; or, when the
// settings ask for one flight across all monitors, every window shows its
// part of one scene whose view is the desktop, the box around all monitors,
// stepped here once per frame for all of them.
class SaverScreens : public QObject
{
    Q_OBJECT

public:
    // Every window starts from `setup`, a monitor plugged in later too, so
    // monitors show one flight. `overlays`: the windows are Wayland layer
    // surfaces.
    SaverScreens(const SceneSetup &setup, bool overlays);
    ~SaverScreens() override;

    void cover(QScreen *screen);
    void uncover(QScreen *screen);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QSharedPointer<QtMain> windowOn(const QScreen *screen) const;
    void reshapeFlight();
    void reportNoOpenGL(const QString &reason);

    const SceneSetup m_setup;
    const bool m_overlays;
    std::shared_ptr<QvSceneFlight> m_flight;  // one across all monitors, if asked for
    QBasicTimer m_frameTimer;                 // its frames
    bool m_noOpenGLReported = false;
    QList<QSharedPointer<QtMain>> m_windows;
};
