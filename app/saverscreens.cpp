#include "saverscreens.h"

#include "messagetext.h"
#include "saveroverlay.h"

#include <QGuiApplication>
#include <QScreen>

SaverScreens::SaverScreens(const SceneSetup &setup, bool overlays)
    : m_setup(setup)
    , m_overlays(overlays)
{
    if (setup.settings.span) {
        m_flight = std::make_shared<QvSceneFlight>(setup);
        m_frameTimer.start(QtSceneWindow::framePeriodMs, Qt::CoarseTimer, this);
    }
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        cover(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &SaverScreens::cover);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &SaverScreens::uncover);
}

SaverScreens::~SaverScreens() = default;

void SaverScreens::cover(QScreen *screen)
{
    if (windowOn(screen))
        return;
    QSharedPointer<QtMain> window(m_flight ? new QtMain(m_flight) : new QtMain(m_setup));
    window->setOverlay(m_overlays);
    m_windows.append(window);
    connect(window.data(), &QtSceneWindow::openGLUnavailable, this, &SaverScreens::reportNoOpenGL);
    // The first window takes the keyboard before it is shown.
    setTakesKeyboard(window.data(), m_windows.size() == 1);
    showCovering(window.data(), screen);
    // A monitor that changes its mode keeps being covered whole.
    connect(screen, &QScreen::geometryChanged, window.data(), [this, window = window.data(), screen] {
        showCovering(window, screen);
        reshapeFlight();
    });
    reshapeFlight();
}

// Called before the toolkit would move the window onto another monitor.
// The window goes without a close event: that would end the saver.
void SaverScreens::uncover(QScreen *screen)
{
    const QSharedPointer<QtMain> window = windowOn(screen);
    if (!window)
        return;
    const bool hadKeyboard = window == m_windows.first();
    m_windows.removeOne(window);
    if (hadKeyboard && !m_windows.isEmpty())
        setTakesKeyboard(m_windows.first().data(), true);
    reshapeFlight();
}

// The view is the box around every monitor covered; each window shows the
// part its monitor takes, and what lies between monitors is not drawn.
void SaverScreens::reshapeFlight()
{
    if (!m_flight)
        return;
    QRect desktop;
    for (const auto &window : qAsConst(m_windows))
        desktop |= window->screen()->geometry();
    for (const auto &window : qAsConst(m_windows))
        window->setViewPart(desktop, window->screen()->geometry());
}

void SaverScreens::timerEvent(QTimerEvent *event)
{
    QObject::timerEvent(event);
    m_flight->step();
    for (const auto &window : qAsConst(m_windows))
        window->requestUpdate();
}

// Once for all monitors: each window finds the same.
void SaverScreens::reportNoOpenGL(const QString &reason)
{
    if (m_noOpenGLReported)
        return;
    m_noOpenGLReported = true;
    m_frameTimer.stop();
    printMessage(QStringLiteral("OpenGL is not available (%1): the saver shows a black screen").arg(reason));
}

QSharedPointer<QtMain> SaverScreens::windowOn(const QScreen *screen) const
{
    for (const auto &window : m_windows)
        if (window->screen() == screen)
            return window;
    return {};
}
