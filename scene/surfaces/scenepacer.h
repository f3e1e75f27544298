#pragma once

#include "qvsceneflight.h"

#include <QBasicTimer>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <memory>

class QtSceneWindow;

// The one pace of a flight: owns the flight and its 25 ms timer, and on each
// tick steps the flight once and asks every window that shows it for a
// frame, so windows of one flight never run apart. The flight starts, at the
// width of the first window's view, when that window can first draw; the
// timer runs while any window can.
class ScenePacer : public QObject
{
    Q_OBJECT

public:
    static constexpr int framePeriodMs = 25;

    explicit ScenePacer(const SceneSetup &setup, QObject *parent = nullptr);
    ~ScenePacer() override;

    std::shared_ptr<const QvSceneFlight> flight() const { return m_flight; }
    const QvSceneState &scene() const { return m_flight->scene(); }
    // Settings and logo change here, between frames.
    QvSceneState &scene() { return m_flight->scene(); }

    // `window`, made with this pacer's flight, shows it from now on, until
    // the window goes.
    void show(QtSceneWindow *window);
    bool isRunning() const { return m_timer.isActive(); }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void startWith(const QtSceneWindow *window);
    void stopWhereNoneCanDraw();

    const std::shared_ptr<QvSceneFlight> m_flight;
    QBasicTimer m_timer;
    QVector<QPointer<QtSceneWindow>> m_windows;
};
