#include "qtpreview.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

static constexpr int hostWaitMs = 3000;
static constexpr int hostPollMs = 50;
// Until the scene's frame timer runs, this one notices a host that is gone.
static constexpr int hostCheckMs = 1000;

NativeWindow hostWindowFromText(const QString &handleText)
{
    return NativeWindow(handleText.toUInt(nullptr, 10));
}

QtPreview::QtPreview(const QString &handleText, QWidget *parent)
    : QtKelvora(parent)
    , m_hostWindow(hostWindowFromText(handleText))
{
    setWindowFlags(Qt::FramelessWindowHint);
    m_embedded = embedInHost();
}

bool QtPreview::waitForHost()
{
    const QDeadlineTimer deadline(hostWaitMs);
    while (!m_embedded && m_hostWindow != 0 && !deadline.hasExpired()) {
        QThread::msleep(hostPollMs);
        m_embedded = embedInHost();
    }
    return m_embedded;
}

bool QtPreview::embedInHost()
{
    if (!windowExists(m_hostWindow))
        return false;
    // Sized before its native window exists, so that window is made at the
    // host's size. Later size changes of the host are not followed.
    const ClientSize size = clientSizeOf(m_hostWindow);
    move(0, 0);
    resize(size.width, size.height);
    return makeChildOf(NativeWindow(winId()), m_hostWindow);
}

void QtPreview::timerEvent(QTimerEvent *event)
{
    QtKelvora::timerEvent(event);
    if (!windowExists(m_hostWindow))
        QCoreApplication::quit();
}

void QtPreview::showEvent(QShowEvent *event)
{
    QtKelvora::showEvent(event);
    startTimer(hostCheckMs);
}
