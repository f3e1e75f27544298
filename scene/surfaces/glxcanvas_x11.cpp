#include "glxcanvas.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// One connection for every canvas of the process, closed with the last.
std::shared_ptr<Display> sharedConnection(const char *displayName)
{
    static std::weak_ptr<Display> shared;
    std::shared_ptr<Display> connection = shared.lock();
    if (!connection) {
        Display *opened = XOpenDisplay(displayName);
        if (!opened)
            return nullptr;
        connection.reset(opened, XCloseDisplay);
        shared = connection;
    }
    return connection;
}

int attributeOf(Display *display, GLXFBConfig config, int attribute)
{
    int value = 0;
    glXGetFBConfigAttrib(display, config, attribute, &value);
    return value;
}

// A double-buffered RGBA configuration of the window's own visual: the
// toolkit chose that visual for the format the window asked for.
GLXFBConfig configOfWindow(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return nullptr;
    const VisualID visual = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    GLXFBConfig *configs = glXGetFBConfigs(display, XScreenNumberOfScreen(attributes.screen), &count);
    GLXFBConfig chosen = nullptr;
    for (int i = 0; i < count && !chosen; ++i) {
        if (VisualID(attributeOf(display, configs[i], GLX_VISUAL_ID)) == visual
            && attributeOf(display, configs[i], GLX_DOUBLEBUFFER)
            && (attributeOf(display, configs[i], GLX_RENDER_TYPE) & GLX_RGBA_BIT))
            chosen = configs[i];
    }
    if (configs)
        XFree(configs);
    return chosen;
}

class GlxCanvas : public SceneCanvas
{
public:
    GlxCanvas(std::shared_ptr<Display> connection, GLXContext context, Window window)
        : m_connection(std::move(connection))
        , m_context(context)
        , m_window(window)
    {
    }
    ~GlxCanvas() override
    {
        if (isCurrent())
            doneCurrent();
        glXDestroyContext(m_connection.get(), m_context);
    }

    bool makeCurrent() override { return glXMakeCurrent(m_connection.get(), m_window, m_context); }
    // The context is only ever made current on this window. Each GLX call
    // asks the kernel whether the process forked: one call, not two.
    bool isCurrent() const override { return glXGetCurrentContext() == m_context; }
    void doneCurrent() override { glXMakeCurrent(m_connection.get(), None, nullptr); }
    void swapBuffers() override { glXSwapBuffers(m_connection.get(), m_window); }
    GLCapabilities capabilities() const override
    {
        return GLCapabilities::ofCurrentContext([](const char *name) {
            return glXGetProcAddressARB(reinterpret_cast<const GLubyte *>(name));
        });
    }

private:
    const std::shared_ptr<Display> m_connection;
    const GLXContext m_context;
    const Window m_window;
};

} // namespace

std::unique_ptr<SceneCanvas> makeGlxCanvas(const char *displayName, unsigned long window)
{
    std::shared_ptr<Display> connection = sharedConnection(displayName);
    int errorBase = 0, eventBase = 0;
    if (!connection || !glXQueryExtension(connection.get(), &errorBase, &eventBase))
        return nullptr;
    const GLXFBConfig config = configOfWindow(connection.get(), window);
    if (!config)
        return nullptr;
    // The compatibility context GLX makes by default: the drawing is fixed-function.
    const GLXContext context = glXCreateNewContext(connection.get(), config, GLX_RGBA_TYPE, nullptr, True);
    if (!context)
        return nullptr;
    auto canvas = std::make_unique<GlxCanvas>(std::move(connection), context, Window(window));
    if (!canvas->makeCurrent())
        return nullptr;
    return canvas;
}
