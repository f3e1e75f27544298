#include "scenepacer.h"

#include "qtscenewindow.h"
#include "sightwatch.h"

#include <QScreen>

ScenePacer::ScenePacer(const SceneSetup &setup, QObject *parent)
    : QObject(parent)
    , m_flight(std::make_shared<QvSceneFlight>(setup))
    , m_watch(SightWatch::current())
{
    connect(m_watch, &SightWatch::changed, this, &ScenePacer::reconsider);
}

ScenePacer::~ScenePacer() = default;

void ScenePacer::show(QtSceneWindow *window)
{
    Q_ASSERT(window->flight() == m_flight);
    m_windows.append(window);
    connect(window, &QtSceneWindow::drawingStarted, this, [this, window] { startWith(window); });
    connect(window, &QtSceneWindow::openGLUnavailable, this, &ScenePacer::reconsider);
    connect(window, &QtSceneWindow::sightChanged, this, &ScenePacer::reconsider);
    connect(window, &QWindow::screenChanged, this, &ScenePacer::reconsider);
    connect(window, &QObject::destroyed, this, [this] {
        m_windows.removeAll(nullptr);
        reconsider();
    });
}

// Before the window's first frame is drawn: a window shows a started flight only.
void ScenePacer::startWith(const QtSceneWindow *window)
{
    m_flight->start(window->viewWidth());
    reconsider();
}

void ScenePacer::timerEvent(QTimerEvent *event)
{
    QObject::timerEvent(event);
    tick();
}

void ScenePacer::tick()
{
    m_flight->step();
    for (QtSceneWindow *window : qAsConst(m_windows))
        window->requestFrame();
}

// A window without OpenGL stays black and asks for no more frames; an
// unstarted flight waits for its first window to draw.
void ScenePacer::reconsider()
{
    if (!m_flight->scene().isStarted())
        return;
    if (!anyCanDraw() || !anyoneCanSee()) {
        m_timer.stop();
        m_flight->rest();
        return;
    }
    if (m_timer.isActive())
        return;
    const bool waking = m_flight->isResting();
    m_flight->wake();
    m_timer.start(framePeriodMs, Qt::CoarseTimer, this);
    // The first frame after a rest comes now, not a period later.
    if (waking)
        tick();
}

bool ScenePacer::anyCanDraw() const
{
    for (const QtSceneWindow *window : qAsConst(m_windows))
        if (window->openGLProblem().isEmpty())
            return true;
    return false;
}

bool ScenePacer::anyoneCanSee() const
{
    std::vector<WindowSight> sights;
    sights.reserve(size_t(m_windows.size()));
    for (const QtSceneWindow *window : qAsConst(m_windows))
        sights.push_back({window->canBeSeen(), m_watch->powerOf(window->screen())});
    return paceFor(sights, m_watch->sessionPresent()) == Pace::Draw;
}
