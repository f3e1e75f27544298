#include "scenepacer.h"

#include "qtscenewindow.h"

ScenePacer::ScenePacer(const SceneSetup &setup, QObject *parent)
    : QObject(parent)
    , m_flight(std::make_shared<QvSceneFlight>(setup))
{
}

ScenePacer::~ScenePacer() = default;

void ScenePacer::show(QtSceneWindow *window)
{
    Q_ASSERT(window->flight() == m_flight);
    m_windows.append(window);
    connect(window, &QtSceneWindow::drawingStarted, this, [this, window] { startWith(window); });
    connect(window, &QtSceneWindow::openGLUnavailable, this, &ScenePacer::stopWhereNoneCanDraw);
    connect(window, &QObject::destroyed, this, [this] { m_windows.removeAll(nullptr); });
}

// Before the window's first frame is drawn: a window shows a started flight only.
void ScenePacer::startWith(const QtSceneWindow *window)
{
    m_flight->start(window->viewWidth());
    if (!m_timer.isActive())
        m_timer.start(framePeriodMs, Qt::CoarseTimer, this);
}

void ScenePacer::timerEvent(QTimerEvent *event)
{
    QObject::timerEvent(event);
    m_flight->step();
    for (QtSceneWindow *window : qAsConst(m_windows))
        window->requestUpdate();
}

// A window without OpenGL stays black and asks for no more frames.
void ScenePacer::stopWhereNoneCanDraw()
{
    for (const QtSceneWindow *window : qAsConst(m_windows))
        if (window->openGLProblem().isEmpty())
            return;
    m_timer.stop();
}
