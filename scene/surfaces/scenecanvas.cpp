#include "scenecanvas.h"

#include "messagetext.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWindow>

#ifdef KELVORA_GLX_CANVAS
#include "glxcanvas.h"

#include <QX11Info>
#include <X11/Xlib.h>
#endif

namespace {

// The toolkit's own context: on Wayland and Windows, and on X11 where the
// toolkit was asked for another way to OpenGL than GLX.
class ToolkitCanvas : public SceneCanvas
{
public:
    ToolkitCanvas(std::unique_ptr<QOpenGLContext> context, QWindow *window)
        : m_context(std::move(context))
        , m_window(window)
    {
    }

    bool makeCurrent() override { return m_context->makeCurrent(m_window); }
    bool isCurrent() const override
    {
        return QOpenGLContext::currentContext() == m_context.get() && m_context->surface() == m_window;
    }
    void doneCurrent() override { m_context->doneCurrent(); }
    void swapBuffers() override { m_context->swapBuffers(m_window); }
    GLCapabilities capabilities() const override { return GLCapabilities::ofCurrentContext(); }

private:
    const std::unique_ptr<QOpenGLContext> m_context;
    QWindow *const m_window;
};

// Qt tells why a context cannot be made only in warnings: held while it is
// made and first made current, the first becomes the reason the window
// gives, once, instead of lines on stderr from every window; when all goes
// well they are passed on as they came.
std::unique_ptr<SceneCanvas> makeToolkitCanvas(QWindow *window, QString *problem)
{
    QtMessageHold warnings;
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(window->requestedFormat());
    const char *failure = nullptr;
    if (!context->create())
        failure = "no OpenGL context could be made";
    else if (!context->makeCurrent(window))
        failure = "the OpenGL context could not be made current";
    if (failure) {
        const QString reason = warnings.firstText();
        warnings.drop();
        *problem = reason.isEmpty() ? QString::fromLatin1(failure) : reason;
        return nullptr;
    }
    return std::make_unique<ToolkitCanvas>(std::move(context), window);
}

#ifdef KELVORA_GLX_CANVAS
// GLX where the toolkit would take GLX itself: not where it was asked for
// EGL, or for no OpenGL at all.
bool toolkitTakesGlx()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    return integration.isEmpty() || integration == "xcb_glx";
}
#endif

} // namespace

std::unique_ptr<SceneCanvas> SceneCanvas::create(QWindow *window, Connection connection, QString *problem)
{
#ifdef KELVORA_GLX_CANVAS
    if (connection == Connection::Cheapest && toolkitTakesGlx()) {
        if (auto canvas = makeGlxCanvas(DisplayString(QX11Info::display()), window->winId()))
            return canvas;
    }
#endif
    return makeToolkitCanvas(window, problem);
}
