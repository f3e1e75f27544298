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
    // Every window starts from `setup`, a monitor plugged in later too, so
    // monitors show one flight.
    explicit SaverScreens(const SceneSetup &setup);
    ~SaverScreens() override;

    void cover(QScreen *screen);
    void uncover(QScreen *screen);

private:
    QSharedPointer<QtMain> windowOn(const QScreen *screen) const;
    void reportNoOpenGL(const QString &reason);

    const SceneSetup m_setup;
    bool m_noOpenGLReported = false;
    QList<QSharedPointer<QtMain>> m_windows;
};
