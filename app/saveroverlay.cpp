#include "saveroverlay.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#ifdef KELVORA_LAYER_SHELL
#include <LayerShellQt/Window>
#endif

void prepareSaverOverlays()
{
#ifdef KELVORA_LAYER_SHELL
    // Qt's Wayland plugin takes the first of these the compositor offers.
    qputenv("QT_WAYLAND_SHELL_INTEGRATION", "layer-shell;xdg-shell");
#endif
}

#ifdef KELVORA_LAYER_SHELL
// Read when the window's surface is made; ignored where it is no layer surface.
static void describeOverlay(QWindow *window, QScreen *screen)
{
    using LayerShellQt::Window;
    Window *layer = Window::get(window);
    layer->setLayer(Window::LayerOverlay);
    layer->setAnchors(Window::Anchors(Window::AnchorTop | Window::AnchorBottom | Window::AnchorLeft
                                      | Window::AnchorRight));
    // Over panels and bars, not beside them.
    layer->setExclusiveZone(-1);
    layer->setDesiredOutput(screen);
    layer->setScope(QStringLiteral("kelvora"));
}
#endif

void showCovering(QWindow *window, QScreen *screen)
{
    window->setScreen(screen);
    window->setGeometry(screen->geometry());
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window->showFullScreen();
        return;
    }
#ifdef KELVORA_LAYER_SHELL
    describeOverlay(window, screen);
#endif
    // No Wayland client may take the focus: showFullScreen() would ask, and
    // Qt would say on stderr that it cannot.
    window->setWindowStates(Qt::WindowFullScreen);
    window->setVisible(true);
}

void setTakesKeyboard(QWindow *window, bool takes)
{
#ifdef KELVORA_LAYER_SHELL
    using LayerShellQt::Window;
    Window::get(window)->setKeyboardInteractivity(takes ? Window::KeyboardInteractivityExclusive
                                                        : Window::KeyboardInteractivityNone);
#else
    Q_UNUSED(window)
    Q_UNUSED(takes)
#endif
}
