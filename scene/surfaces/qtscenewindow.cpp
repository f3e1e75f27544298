#include "qtscenewindow.h"

#include "messagetext.h"

#include <QExposeEvent>
#include <QPainter>
#include <QPlatformSurfaceEvent>

// Qt tells why a context cannot be made only in warnings. Held while the
// context is made, the first becomes the reason the window gives, once,
// instead of lines on stderr from every window; when all goes well they are
// passed on as they came.
static QString reasonFrom(QtMessageHold &warnings, const char *fallback)
{
    const QString reason = warnings.firstText();
    warnings.drop();
    return reason.isEmpty() ? QString::fromLatin1(fallback) : reason;
}

QtSceneWindow::QtSceneWindow(const SceneSetup &setup, QWindow *parent)
    : QtSceneWindow(std::make_shared<QvSceneFlight>(setup), true, parent)
{
}

QtSceneWindow::QtSceneWindow(std::shared_ptr<QvSceneFlight> flight, QWindow *parent)
    : QtSceneWindow(std::move(flight), false, parent)
{
}

QtSceneWindow::QtSceneWindow(std::shared_ptr<QvSceneFlight> flight, bool ownFlight, QWindow *parent)
    : QWindow(parent)
    , m_flight(std::move(flight))
    , m_ownFlight(ownFlight)
{
    setSurfaceType(QSurface::OpenGLSurface);
    // The sprites come in painter's order: no depth buffer. The pictures'
    // transparent margins keep the edges smooth without multisampling.
    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setDepthBufferSize(0);
    surfaceFormat.setStencilBufferSize(0);
    surfaceFormat.setSamples(0);
    setFormat(surfaceFormat);
}

QtSceneWindow::~QtSceneWindow()
{
    releaseGL();
}

void QtSceneWindow::setLighting(bool on)
{
    scene().settings().lighting = on;
    // Without a renderer yet, the first one applies it.
    if (!m_renderer || !makeCurrent())
        return;
    m_renderer->setLighting(on);
    m_context->doneCurrent();
}

bool QtSceneWindow::makeCurrent()
{
    return m_context && m_context->makeCurrent(this);
}

QImage QtSceneWindow::grabFramebuffer()
{
    if (!handle() || !readyToDraw())
        return {};
    renderFrame();
    return m_renderer->grabFrame();
}

void QtSceneWindow::exposeEvent(QExposeEvent *event)
{
    QWindow::exposeEvent(event);
    drawFrame();
}

void QtSceneWindow::timerEvent(QTimerEvent *event)
{
    QWindow::timerEvent(event);
    requestUpdate();
}

bool QtSceneWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::UpdateRequest:
        drawFrame();
        return true;
    case QEvent::PlatformSurface:
        // A native window that goes takes its drawable with it: release
        // while the context can still be made current on it.
        if (static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
            == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            releaseGL();
        break;
    default:
        break;
    }
    return QWindow::event(event);
}

void QtSceneWindow::drawFrame()
{
    if (!isExposed())
        return;
    if (!m_openGLProblem.isEmpty())
        paintBlack();
    else if (readyToDraw()) {
        renderFrame();
        m_context->swapBuffers(this);
    }
}

void QtSceneWindow::renderFrame()
{
    if (m_ownFlight)
        m_flight->step();
    m_renderer->render(scene());
}

void QtSceneWindow::setViewPart(const QRect &view, const QRect &part)
{
    m_view = view;
    m_part = part;
    m_rendererSize = QSize();  // the next frame sets the new view
    requestUpdate();
}

int QtSceneWindow::viewWidth() const
{
    return m_view.isEmpty() ? width() : m_view.width();
}

FrustumBounds QtSceneWindow::frustum() const
{
    return m_part.isEmpty() ? sceneFrustum(width(), height()) : sceneFrustum(m_view, m_part);
}

// Makes the context current with a renderer of the window's size. The
// context is made on the first frame; a context made anew gets a new
// renderer, which uploads its texture again, while the scene flies on.
bool QtSceneWindow::readyToDraw()
{
    if (!m_openGLProblem.isEmpty())
        return false;
    QtMessageHold warnings;
    if (!m_context) {
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(requestedFormat());
        if (!context->create()) {
            giveUpOpenGL(reasonFrom(warnings, "no OpenGL context could be made"));
            return false;
        }
        m_context = std::move(context);
    }
    if (!m_context->makeCurrent(this)) {
        giveUpOpenGL(reasonFrom(warnings, "the OpenGL context could not be made current"));
        return false;
    }
    if (!m_renderer) {
        m_flight->start(viewWidth());
        m_renderer = std::make_unique<QvSceneRenderer>(scene().settings().lighting);
        m_rendererSize = QSize();
        // A shared flight's owner asks for the frames of all its windows.
        if (!m_frameTimer && m_ownFlight)
            m_frameTimer = startTimer(framePeriodMs, Qt::CoarseTimer);
    }
    const QSize deviceSize = size() * devicePixelRatio();
    if (deviceSize != m_rendererSize) {
        m_renderer->setView(deviceSize, frustum());
        m_rendererSize = deviceSize;
    }
    return true;
}

// From here on the window is plain black and asks for no more frames.
void QtSceneWindow::giveUpOpenGL(const QString &reason)
{
    m_openGLProblem = reason;
    releaseGL();
    if (m_frameTimer)
        killTimer(m_frameTimer);
    m_frameTimer = 0;
    paintBlack();
    emit openGLUnavailable(reason);
}

void QtSceneWindow::paintBlack()
{
    if (!isExposed())
        return;
    if (!m_blackStore) {
        // The native window stays as it is; only the way it is painted
        // changes, which a backing store asks to be told.
        setSurfaceType(QSurface::RasterSurface);
        m_blackStore = std::make_unique<QBackingStore>(this);
    }
    const QRect area(QPoint(0, 0), size());
    m_blackStore->resize(size());
    m_blackStore->beginPaint(area);
    QPainter painter(m_blackStore->paintDevice());
    painter.fillRect(area, Qt::black);
    painter.end();
    m_blackStore->endPaint();
    m_blackStore->flush(area);
}

// Everything the context holds for the scene goes in one place, with the
// context current, and the context with it.
void QtSceneWindow::releaseGL()
{
    if (m_renderer && makeCurrent()) {
        m_renderer.reset();
        m_context->doneCurrent();
    }
    // A context that can no longer be made current frees nothing more: GL
    // calls without a current context do nothing.
    m_renderer.reset();
    m_context.reset();
    m_blackStore.reset();
}
