#include "qtscenewindow.h"

#include "toolkitplatform.h"

#include <QExposeEvent>
#include <QPainter>
#include <QPlatformSurfaceEvent>

QtSceneWindow::QtSceneWindow(std::shared_ptr<const QvSceneFlight> flight, QWindow *parent)
    : QWindow(parent)
    , m_flight(std::move(flight))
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

bool QtSceneWindow::makeCurrent()
{
    return m_canvas && m_canvas->makeCurrent();
}

QImage QtSceneWindow::grabFramebuffer()
{
    if (!handle() || !readyToDraw())
        return {};
    m_renderer->render(scene());
    return m_renderer->grabFrame();
}

void QtSceneWindow::exposeEvent(QExposeEvent *event)
{
    QWindow::exposeEvent(event);
    drawFrame();
    emit sightChanged();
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

// Where the toolkit paces update requests by the compositor's frame
// callbacks (Wayland), a frame waits for the compositor, which stops asking
// for frames of a surface nobody sees. Elsewhere an update request is only
// a short timer of the toolkit's: a second wake-up and event per frame.
static bool framesPacedByCompositor()
{
    static const bool paced = toolkitOnWayland();
    return paced;
}

void QtSceneWindow::requestFrame()
{
    if (framesPacedByCompositor())
        requestUpdate();
    else
        drawFrame();
}

void QtSceneWindow::drawFrame()
{
    if (!isExposed())
        return;
    if (!m_openGLProblem.isEmpty())
        paintBlack();
    else if (readyToDraw()) {
        m_renderer->render(scene());
        m_canvas->swapBuffers();
        ++m_framesShown;
    }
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
    if (!m_canvas) {
        QString problem;
        m_canvas = SceneCanvas::create(this, m_connection, &problem);
        if (!m_canvas) {
            giveUpOpenGL(problem);
            return false;
        }
    }
    // Made current anew only where another window's context took over.
    if (!m_canvas->isCurrent() && !m_canvas->makeCurrent()) {
        giveUpOpenGL(QStringLiteral("the OpenGL context could not be made current"));
        return false;
    }
    if (!m_renderer) {
        emit drawingStarted();
        m_renderer = std::make_unique<QvSceneRenderer>(m_canvas->capabilities());
        m_rendererSize = QSize();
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
    if (m_renderer) {
        // A context that can no longer be made current frees nothing more.
        // With none current, GL calls do nothing; another window's context,
        // current still, would take the deletes of names its own objects
        // have too.
        if (makeCurrent())
            m_renderer.reset();
        m_canvas->doneCurrent();
    }
    m_renderer.reset();
    m_canvas.reset();
    m_blackStore.reset();
}
