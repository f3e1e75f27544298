/*
 * Gathers what the system's sources say into one power level and one session flag, and emits
 * changed() when either becomes different. Each source ends in setMonitorPower() or
 * setSessionPresent(), except the per-output source, whose signal is passed on and which powerOf()
 * asks directly. Sources that cannot listen are dropped at construction.
 */
#include "displaywatch.h"

#include "displaypower.h"

#ifndef Q_OS_WIN
#include "logindsession.h"
#include "mutterpower.h"
#include "outputpower.h"
#endif

#include <QTimerEvent>

DisplayWatch::DisplayWatch(QObject *parent)
    : SightWatch(parent)
{
#ifdef Q_OS_WIN
    // The callback holds `this`, so the destructor has to stop the listener.
    listenForDisplayNews([this](const DisplayNews &news) {
        if (news.monitors)
            setMonitorPower(*news.monitors);
        if (news.sessionPresent)
            setSessionPresent(*news.sessionPresent);
    });
#else
    pollPower(readDpmsPower);
    auto *mutter = new MutterPower(this);
    if (mutter->isListening()) {
        connect(mutter, &MutterPower::powerChanged, this, &DisplayWatch::setMonitorPower);
        // The signal tells only later changes; the level known by now is taken here.
        setMonitorPower(mutter->power());
    } else {
        delete mutter;
    }
    m_outputs = OutputPower::listen(this);
    if (m_outputs)
        connect(m_outputs, &SightWatch::changed, this, &SightWatch::changed);
    auto *session = new LogindSession(this);
    if (session->isListening())
        connect(session, &LogindSession::activeChanged, this, &DisplayWatch::setSessionPresent);
    else
        delete session;
#endif
}

DisplayWatch::~DisplayWatch()
{
#ifdef Q_OS_WIN
    stopListeningForDisplayNews();
#endif
}

MonitorPower DisplayWatch::powerOf(const QScreen *screen) const
{
    // With a per-output source, the common level is not consulted at all.
    return m_outputs ? m_outputs->powerOf(screen) : m_power;
}

bool DisplayWatch::sessionPresent() const
{
    return m_sessionPresent;
}

// A server without the extension is never asked again: no timer at all.
void DisplayWatch::pollPower(PowerReader read, int intervalMs)
{
    m_poll.stop();
    // This first answer decides whether the timer starts.
    const std::optional<MonitorPower> power = read();
    if (!power)
        return;
    m_readPower = std::move(read);
    setMonitorPower(*power);
    m_poll.start(intervalMs, Qt::CoarseTimer, this);
}

void DisplayWatch::timerEvent(QTimerEvent *event)
{
    SightWatch::timerEvent(event);
    if (event->timerId() != m_poll.timerId())
        return;
    // An empty answer later on keeps the last level, and the polling continues.
    if (const std::optional<MonitorPower> power = m_readPower())
        setMonitorPower(*power);
}

void DisplayWatch::setMonitorPower(MonitorPower power)
{
    // Without this test every poll would announce a change.
    if (power == m_power)
        return;
    m_power = power;
    emit changed();
}

void DisplayWatch::setSessionPresent(bool present)
{
    if (present == m_sessionPresent)
        return;
    m_sessionPresent = present;
    emit changed();
}
