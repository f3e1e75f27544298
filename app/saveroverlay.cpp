#include "saveroverlay.h"

#include "platformstart.h"
#include "toolkitplatform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#ifdef KELVORA_LAYER_SHELL
#include <LayerShellQt/Window>
#include <wayland-client.h>

#include <cstring>
#endif

#ifdef KELVORA_LAYER_SHELL
// Asked on a connection of our own: the toolkit tells no one which shell
// it took.
static bool compositorOffersLayerShell()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool offered = false;
    static const wl_registry_listener listener = {
        [](void *data, wl_registry *, uint32_t, const char *interface, uint32_t) {
            if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
                *static_cast<bool *>(data) = true;
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

// LayerShellQt's plugin, which its library only recommends.
static bool layerShellPluginInstalled()
{
    return qtPluginInstalled(QStringLiteral("wayland-shell-integration"), QStringLiteral("*layer-shell*"));
}
#endif

bool prepareSaverOverlays()
{
#ifdef KELVORA_LAYER_SHELL
    if (!toolkitOnWayland() || !layerShellPluginInstalled() || !compositorOffersLayerShell())
        return false;
    // Read when the first window is made.
    qputenv("QT_WAYLAND_SHELL_INTEGRATION", "layer-shell");
    return true;
#else
    return false;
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
    if (!toolkitOnWayland()) {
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
