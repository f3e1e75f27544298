#include "qtpreview.h"

#include "messagetext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <cmath>

static constexpr int hostWaitMs = 3000;
static constexpr int hostPollMs = 50;
// Each frame finds a host that is gone; this finds it where no frame comes,
// as while the host is hidden, which the system does not tell our window.
static constexpr int hostCheckMs = 1000;

NativeWindow hostWindowFromText(const QString &handleText)
{
    return NativeWindow(handleText.toUInt(nullptr, 10));
}

bool waitForWindow(NativeWindow window)
{
    const QDeadlineTimer deadline(hostWaitMs);
    while (!windowExists(window)) {
        if (window == 0 || deadline.hasExpired())
            return false;
        QThread::msleep(hostPollMs);
    }
    return true;
}

QRect previewPlacement(const QSize &host, qint64 maxPixels)
{
    const qint64 pixels = qint64(host.width()) * host.height();
    if (pixels <= maxPixels || maxPixels <= 0)
        return QRect(QPoint(0, 0), host);
    const double scale = std::sqrt(double(maxPixels) / double(pixels));
    const QSize size(qMax(1, int(host.width() * scale)), qMax(1, int(host.height() * scale)));
    return QRect(QPoint((host.width() - size.width()) / 2, (host.height() - size.height()) / 2), size);
}

static qint64 largestScreenPixels()
{
    qint64 largest = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QSizeF size = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
        largest = qMax(largest, qint64(size.width()) * qint64(size.height()));
    }
    return largest;
}

QtPreview::QtPreview(std::shared_ptr<const QvSceneFlight> flight, NativeWindow hostWindow, QWindow *host)
    : QtSceneWindow(std::move(flight), host)
    , m_hostWindow(hostWindow)
{
    // Each frame holds the X server on the toolkit's connection (below).
    drawThroughToolkitConnection();
    // Later size changes of the host are not followed.
    const ClientSize size = clientSizeOf(m_hostWindow);
    setGeometry(previewPlacement(QSize(size.width, size.height), largestScreenPixels()));
    connect(this, &QtSceneWindow::openGLUnavailable, this, &QtPreview::endWithoutOpenGL);
}

void QtPreview::timerEvent(QTimerEvent *event)
{
    QtSceneWindow::timerEvent(event);
    if (event->timerId() == m_hostCheck.timerId())
        checkHost();
}

void QtPreview::checkHost()
{
    if (!windowExists(m_hostWindow)) {
        endWithHost();
        return;
    }
    const bool viewable = windowViewable(m_hostWindow);
    if (viewable == m_hostViewable)
        return;
    m_hostViewable = viewable;
    emit sightChanged();
}

void QtPreview::endWithHost()
{
    m_hostGone = true;
    QCoreApplication::quit();
}

// Queued: the window may find this out before the event loop runs.
void QtPreview::endWithoutOpenGL(const QString &reason)
{
    printMessage(QStringLiteral("cannot draw the preview: OpenGL is not available (%1)").arg(reason));
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

// Our window goes with the host, and GL work on a window that vanishes
// meanwhile can bring down the driver: every frame, and every event that
// makes the context current, holds the host, and none is handled once it
// has gone.
void QtPreview::drawFrame()
{
    if (!beginFrameInside(m_hostWindow)) {
        endWithHost();
        return;
    }
    QtSceneWindow::drawFrame();
    endFrameInside();
}

bool QtPreview::event(QEvent *event)
{
    // A host shown again exposes our window: the flight goes on now, not at
    // the next check. Asked before the hold, which our second connection
    // would wait for.
    if (event->type() == QEvent::Expose)
        m_hostViewable = windowViewable(m_hostWindow);
    if (event->type() != QEvent::Resize)
        return QtSceneWindow::event(event);
    if (!beginFrameInside(m_hostWindow)) {
        endWithHost();
        return true;
    }
    const bool handled = QtSceneWindow::event(event);
    endFrameInside();
    return handled;
}

void QtPreview::showEvent(QShowEvent *event)
{
    QtSceneWindow::showEvent(event);
    m_hostCheck.start(hostCheckMs, this);
}
