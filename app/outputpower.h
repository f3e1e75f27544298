#pragma once

#include "sightwatch.h"

#include <QBasicTimer>
#include <QHash>

class QScreen;
struct wl_event_queue;
struct wl_output;
struct wl_proxy;

// Each output's power as the Wayland compositor tells it, output by output:
// wlroots' compositors (sway, Hyprland, river, labwc, wayfire) through
// zwlr_output_power_manager_v1, KWin through org_kde_kwin_dpms_manager.
// The toolkit's own connection carries it, and the toolkit dispatches its
// events on the GUI thread. wlroots gives an output's power object to one
// client at a time, and a tool that turns outputs off (wlopm) fails while
// another holds it: there each output is asked once a second and let go as
// soon as it tells its mode. KWin's is held and heard as it changes.
class OutputPower : public SightWatch
{
    Q_OBJECT

public:
    struct Protocol;

    // Listens to every screen, those added later too, where the toolkit runs
    // on Wayland and the compositor offers one of the protocols; null
    // elsewhere.
    static OutputPower *listen(QObject *parent);
    ~OutputPower() override;

    // Unknown for a screen the compositor has told nothing of.
    MonitorPower powerOf(const QScreen *screen) const override;

    static constexpr int askEveryMs = 1000;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Output
    {
        wl_output *output = nullptr;
        wl_proxy *power = nullptr;
        MonitorPower mode = MonitorPower::Unknown;
    };
    using Outputs = QHash<const QScreen *, Output>;

    OutputPower(const Protocol &protocol, wl_proxy *manager, QObject *parent);

    void watch(QScreen *screen);
    void ask(Output &output);
    void unwatch(QScreen *screen);
    // Null for the toolkit's own queue.
    void moveTo(wl_event_queue *queue);
    Outputs::iterator outputOf(const wl_proxy *power);
    void heard(wl_proxy *power, MonitorPower mode);
    void lost(wl_proxy *power);

    const Protocol &m_protocol;
    wl_proxy *m_manager;
    Outputs m_outputs;
    QBasicTimer m_asking;
};
