#pragma once

#include "sight.h"
#include "sightwatch.h"

#include <QBasicTimer>

#include <functional>
#include <optional>

// What this system says about its monitors' power and the user's session,
// heard through the system's own interfaces: the X server's DPMS (polled,
// as it sends no events), GNOME's mutter on the session bus, logind's
// session on the system bus, Windows' notifications, Wayland compositors'
// output power. Where none of them answers, every monitor counts as on and
// the session as here. All but the Wayland compositors speak for every
// monitor at once.
class DisplayWatch : public SightWatch
{
    Q_OBJECT

public:
    using PowerReader = std::function<std::optional<MonitorPower>()>;
    static constexpr int dpmsPollMs = 1000;

    // Listens to every source this system has.
    explicit DisplayWatch(QObject *parent = nullptr);
    ~DisplayWatch() override;

    MonitorPower powerOf(const QScreen *screen) const override;
    bool sessionPresent() const override;

    // Asks `read` every `intervalMs`, where its first answer is not empty.
    void pollPower(PowerReader read, int intervalMs = dpmsPollMs);
    bool isPolling() const { return m_poll.isActive(); }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void setMonitorPower(MonitorPower power);
    void setSessionPresent(bool present);

    MonitorPower m_power = MonitorPower::Unknown;
    bool m_sessionPresent = true;
    PowerReader m_readPower;
    // Each output's own power, where the compositor tells it.
    SightWatch *m_outputs = nullptr;
    QBasicTimer m_poll;
};
