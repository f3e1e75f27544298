#include "saverscreens.h"

#include <QGuiApplication>
#include <QScreen>

#include "messagetext.h"

SaverScreens::SaverScreens(const SceneSetup &setup)
    : m_setup(setup)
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
    QSharedPointer<QtMain> window(new QtMain(m_setup));
    m_windows.append(window);
    window->setScreen(screen);
    window->setGeometry(screen->geometry());
    connect(window.data(), &QtSceneWindow::openGLUnavailable, this, &SaverScreens::reportNoOpenGL);
    window->showFullScreen();
    // A monitor that changes its mode keeps being covered whole.
    connect(screen, &QScreen::geometryChanged, window.data(), [window = window.data()](const QRect &area) {
        window->setGeometry(area);
        window->showFullScreen();
    });
}

// Called before the toolkit would move the window onto another monitor.
// The window goes without a close event: that would end the saver.
void SaverScreens::uncover(QScreen *screen)
{
    m_windows.removeOne(windowOn(screen));
}

// Once for all monitors: each window finds the same.
void SaverScreens::reportNoOpenGL(const QString &reason)
{
    if (m_noOpenGLReported)
        return;
    m_noOpenGLReported = true;
    printMessage(QStringLiteral("OpenGL is not available (%1): the saver shows a black screen").arg(reason));
}

QSharedPointer<QtMain> SaverScreens::windowOn(const QScreen *screen) const
{
    for (const auto &window : m_windows)
        if (window->screen() == screen)
            return window;
    return {};
}
