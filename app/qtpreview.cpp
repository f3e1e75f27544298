#include "qtpreview.h"

#include "messagetext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

static constexpr int hostWaitMs = 3000;
static constexpr int hostPollMs = 50;
// Each frame finds a host that is gone; this finds it where no frame comes.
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

QtPreview::QtPreview(std::shared_ptr<const QvSceneFlight> flight, NativeWindow hostWindow, QWindow *host)
    : QtSceneWindow(std::move(flight), host)
    , m_hostWindow(hostWindow)
{
    // Later size changes of the host are not followed.
    const ClientSize size = clientSizeOf(m_hostWindow);
    setGeometry(0, 0, size.width, size.height);
    connect(this, &QtSceneWindow::openGLUnavailable, this, &QtPreview::endWithoutOpenGL);
}

void QtPreview::timerEvent(QTimerEvent *event)
{
    QtSceneWindow::timerEvent(event);
    if (event->timerId() == m_hostCheck.timerId() && !windowExists(m_hostWindow))
        endWithHost();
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
// meanwhile can bring down the driver: every event that draws or makes the
// context current holds the host, and none is handled once it has gone.
bool QtPreview::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::UpdateRequest && type != QEvent::Expose && type != QEvent::Resize)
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
