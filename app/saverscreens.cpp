#include "saverscreens.h"

#include "saveroverlay.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

SaverScreens::SaverScreens(quint32 seed, bool overlays)
    : m_seed(seed)
    , m_overlays(overlays)
{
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
    QSharedPointer<QtMain> window(new QtMain(m_seed));
    window->setOverlay(m_overlays);
    m_windows.append(window);
    connect(window.data(), &QtSceneWindow::openGLUnavailable, this, &SaverScreens::reportNoOpenGL);
    // The first window takes the keyboard before it is shown.
    setTakesKeyboard(window.data(), m_windows.size() == 1);
    showCovering(window.data(), screen);
    // A monitor that changes its mode keeps being covered whole.
    connect(screen, &QScreen::geometryChanged, window.data(),
            [window = window.data(), screen] { showCovering(window, screen); });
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
}

// Once for all monitors: each window finds the same.
void SaverScreens::reportNoOpenGL(const QString &reason)
{
    if (m_noOpenGLReported)
        return;
    m_noOpenGLReported = true;
    std::fprintf(stderr, "Kelvora: OpenGL is not available (%s): the saver shows a black screen\n",
                 qPrintable(reason));
}

QSharedPointer<QtMain> SaverScreens::windowOn(const QScreen *screen) const
{
    for (const auto &window : m_windows)
        if (window->screen() == screen)
            return window;
    return {};
}
