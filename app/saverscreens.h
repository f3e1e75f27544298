#pragma once

#include "qtmain.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class QScreen;

// The running saver's windows, one per monitor, each covering its whole
// monitor. Follows the monitors while the saver runs: one that is plugged
// in, docked or woken gets a window of its own, and one that goes takes its
// window with it rather than leaving it over another monitor's. Without
// OpenGL every monitor is still covered, in black.
class SaverScreens : public QObject
{
    Q_OBJECT

public:
    // Every window flies from `seed`, so monitors started together show
    // one flight. `overlays`: the windows are Wayland layer surfaces.
    SaverScreens(quint32 seed, bool overlays);
    ~SaverScreens() override;

    void cover(QScreen *screen);
    void uncover(QScreen *screen);
    int count() const { return m_windows.size(); }

private:
    QSharedPointer<QtMain> windowOn(const QScreen *screen) const;
    void reportNoOpenGL(const QString &reason);

    const quint32 m_seed;
    const bool m_overlays;
    bool m_noOpenGLReported = false;
    QList<QSharedPointer<QtMain>> m_windows;
};
