#include "saverscreens.h"

#include "messagetext.h"
#include "saveroverlay.h"
#include "scenepacer.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

SaverScreens::SaverScreens(const SceneSetup &setup, bool overlays)
    : m_setup(setup)
    , m_overlays(overlays)
{
    if (setup.settings.span)
        m_span = std::make_shared<ScenePacer>(setup);
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        cover(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &SaverScreens::cover);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &SaverScreens::uncover);
}

SaverScreens::~SaverScreens() = default;

// A monitor's own flight shuffles the logos in an order of its own.
std::shared_ptr<ScenePacer> SaverScreens::pacerForNewWindow()
{
    if (m_span)
        return m_span;
    auto pacer = std::make_shared<ScenePacer>(m_setup);
    m_setup.orderSeed = nextLogoOrderSeed(m_setup.orderSeed);
    return pacer;
}

void SaverScreens::cover(QScreen *screen)
{
    if (coverOf(screen) != m_covers.end())
        return;
    std::shared_ptr<ScenePacer> pacer = pacerForNewWindow();
    auto *window = new QtMain(pacer->flight());
    m_covers.push_back({pacer, std::unique_ptr<QtMain>(window)});
    pacer->show(window);
    window->setOverlay(m_overlays);
    connect(window, &QtSceneWindow::openGLUnavailable, this, &SaverScreens::reportNoOpenGL);
    // The first window takes the keyboard before it is shown.
    setTakesKeyboard(window, m_covers.size() == 1);
    showCovering(window, screen);
    // A monitor that changes its mode keeps being covered whole.
    connect(screen, &QScreen::geometryChanged, window, [this, window, screen] {
        showCovering(window, screen);
        reshapeSpan();
    });
    reshapeSpan();
}

// Called before the toolkit would move the window onto another monitor.
// The window goes without a close event: that would end the saver.
void SaverScreens::uncover(QScreen *screen)
{
    const auto cover = coverOf(screen);
    if (cover == m_covers.end())
        return;
    const bool hadKeyboard = cover == m_covers.begin();
    m_covers.erase(cover);
    if (hadKeyboard && !m_covers.empty())
        setTakesKeyboard(m_covers.front().window.get(), true);
    reshapeSpan();
}

// The view is the box around every monitor covered; each window shows the
// part its monitor takes, and what lies between monitors is not drawn.
void SaverScreens::reshapeSpan()
{
    if (!m_span)
        return;
    QRect desktop;
    for (const Cover &cover : m_covers)
        desktop |= cover.window->screen()->geometry();
    for (const Cover &cover : m_covers)
        cover.window->setViewPart(desktop, cover.window->screen()->geometry());
}

// Once for all monitors: each window finds the same.
void SaverScreens::reportNoOpenGL(const QString &reason)
{
    if (m_noOpenGLReported)
        return;
    m_noOpenGLReported = true;
    printMessage(QStringLiteral("OpenGL is not available (%1): the saver shows a black screen").arg(reason));
}

std::vector<SaverScreens::Cover>::iterator SaverScreens::coverOf(const QScreen *screen)
{
    return std::find_if(m_covers.begin(), m_covers.end(),
                        [screen](const Cover &cover) { return cover.window->screen() == screen; });
}
