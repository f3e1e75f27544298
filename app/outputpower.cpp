/*
 * Finds which of two Wayland protocols the compositor offers, asks it for a power object per
 * screen and keeps the mode each one tells. listen() runs the set-up on a private event queue,
 * then moves the objects to the toolkit's queue. From there the protocol's listener hands events
 * to heard() and lost(), which find the screen by its proxy, while a timer asks again where
 * objects are not held. The Protocol table keeps the rest of the class free of protocol
 * differences.
 */
#include "outputpower.h"

#include "displaypower.h"
#include "toolkitplatform.h"

#include "dpms-client-protocol.h"
#include "wlr-output-power-management-unstable-v1-client-protocol.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

// What differs between the protocols: how an output's object is asked for
// and let go, and whether it may be held. Both tell an output's mode at once
// and on every change.
struct OutputPower::Protocol
{
    // Its name is matched against the registry's globals, and the global is then bound with it.
    const wl_interface *manager;
    // True has heard() release the object after each mode told, and the constructor start the
    // timer that asks anew.
    bool oneHolderAtATime;
    wl_proxy *(*get)(wl_proxy *manager, wl_output *output, OutputPower *listener);
    void (*release)(wl_proxy *power);
    void (*releaseManager)(wl_proxy *manager);

    // The listeners are plain functions outside the class; as members of a nested type, these two
    // may call its private heard() and lost().
    static void heard(void *listener, void *power, MonitorPower mode)
    {
        static_cast<OutputPower *>(listener)->heard(static_cast<wl_proxy *>(power), mode);
    }
    static void lost(void *listener, void *power)
    {
        static_cast<OutputPower *>(listener)->lost(static_cast<wl_proxy *>(power));
    }
};

static const zwlr_output_power_v1_listener wlrListener = {
    [](void *listener, zwlr_output_power_v1 *power, uint32_t mode) {
        OutputPower::Protocol::heard(listener, power, monitorPowerFromWlrPowerMode(mode));
    },
    // The output went away, or another client holds its power object.
    [](void *listener, zwlr_output_power_v1 *power) { OutputPower::Protocol::lost(listener, power); },
};

// Only the mode event matters here. The other two still need a function, since libwayland aborts
// on an event whose listener entry is null.
static const org_kde_kwin_dpms_listener kwinListener = {
    [](void *, org_kde_kwin_dpms *, uint32_t) {},
    [](void *listener, org_kde_kwin_dpms *dpms, uint32_t mode) {
        OutputPower::Protocol::heard(listener, dpms, monitorPowerFromKwinDpmsMode(mode));
    },
    [](void *, org_kde_kwin_dpms *) {},
};

static const OutputPower::Protocol wlroots = {
    &zwlr_output_power_manager_v1_interface,
    true,
    [](wl_proxy *manager, wl_output *output, OutputPower *listener) {
        auto *power = zwlr_output_power_manager_v1_get_output_power(
            reinterpret_cast<zwlr_output_power_manager_v1 *>(manager), output);
        zwlr_output_power_v1_add_listener(power, &wlrListener, listener);
        return reinterpret_cast<wl_proxy *>(power);
    },
    [](wl_proxy *power) { zwlr_output_power_v1_destroy(reinterpret_cast<zwlr_output_power_v1 *>(power)); },
    [](wl_proxy *manager) {
        zwlr_output_power_manager_v1_destroy(reinterpret_cast<zwlr_output_power_manager_v1 *>(manager));
    },
};

static const OutputPower::Protocol kwin = {
    &org_kde_kwin_dpms_manager_interface,
    false,
    [](wl_proxy *manager, wl_output *output, OutputPower *listener) {
        auto *dpms = org_kde_kwin_dpms_manager_get(reinterpret_cast<org_kde_kwin_dpms_manager *>(manager), output);
        org_kde_kwin_dpms_add_listener(dpms, &kwinListener, listener);
        return reinterpret_cast<wl_proxy *>(dpms);
    },
    [](wl_proxy *dpms) { org_kde_kwin_dpms_release(reinterpret_cast<org_kde_kwin_dpms *>(dpms)); },
    [](wl_proxy *manager) { org_kde_kwin_dpms_manager_destroy(reinterpret_cast<org_kde_kwin_dpms_manager *>(manager)); },
};

namespace {
// The global that offers one of the protocols, as the registry names it.
struct Offer
{
    const OutputPower::Protocol *protocol = nullptr;
    uint32_t name = 0;
};
}

static const wl_registry_listener registryListener = {
    [](void *data, wl_registry *, uint32_t name, const char *interface, uint32_t) {
        auto *offer = static_cast<Offer *>(data);
        // The first match is kept: with both protocols on offer, the one the registry announces
        // first wins.
        for (const OutputPower::Protocol *protocol : {&wlroots, &kwin})
            if (!offer->protocol && std::strcmp(interface, protocol->manager->name) == 0)
                *offer = {protocol, name};
    },
    [](void *, wl_registry *, uint32_t) {},
};

static wl_display *toolkitDisplay()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}

// The global is looked for, and every screen's first mode heard, on a queue
// of our own: the roundtrips dispatch none of the toolkit's events. Then
// the toolkit's own queue carries what follows.
OutputPower *OutputPower::listen(QObject *parent)
{
    wl_display *display = toolkitOnWayland() ? toolkitDisplay() : nullptr;
    if (!display)
        return nullptr;
    wl_event_queue *queue = wl_display_create_queue(display);
    // The registry is made through a wrapper already set to our queue, so none of its events can
    // land on the toolkit's. What is made from it, the manager and then the power objects,
    // inherits that queue.
    auto *ours = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(ours), queue);
    wl_registry *registry = wl_display_get_registry(ours);
    Offer offer;
    wl_registry_add_listener(registry, &registryListener, &offer);
    OutputPower *power = nullptr;
    // Once this roundtrip returns, the globals have been announced and the offer is filled in; a
    // negative result means the connection failed.
    if (wl_display_roundtrip_queue(display, queue) >= 0 && offer.protocol) {
        auto *manager = static_cast<wl_proxy *>(wl_registry_bind(registry, offer.name, offer.protocol->manager, 1));
        // The constructor sends the request for each screen, and the next roundtrip brings the
        // answers. So powerOf() can already tell them when listen() returns.
        power = new OutputPower(*offer.protocol, manager, parent);
        wl_display_roundtrip_queue(display, queue);
        power->moveTo(nullptr);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(ours);
    // What came after the roundtrip but before the move.
    wl_display_dispatch_queue_pending(display, queue);
    // Last, because the registry, the wrapper and the moved proxies must have left the queue
    // before it goes.
    wl_event_queue_destroy(queue);
    return power;
}

OutputPower::OutputPower(const Protocol &protocol, wl_proxy *manager, QObject *parent)
    : SightWatch(parent)
    , m_protocol(protocol)
    , m_manager(manager)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &OutputPower::watch);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &OutputPower::unwatch);
    // Held objects report changes by themselves, so the timer runs only for the protocol that lets
    // them go.
    if (protocol.oneHolderAtATime)
        m_asking.start(askEveryMs, Qt::CoarseTimer, this);
}

OutputPower::~OutputPower()
{
    // An entry's power is null between a release and the next request, so there may be nothing to
    // release.
    for (const Output &output : qAsConst(m_outputs))
        if (output.power)
            m_protocol.release(output.power);
    m_protocol.releaseManager(m_manager);
}

MonitorPower OutputPower::powerOf(const QScreen *screen) const
{
    // value() gives a default Output for a screen that is not in the table, hence Unknown, and
    // adds no entry.
    return m_outputs.value(screen).mode;
}

void OutputPower::watch(QScreen *screen)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *output = static_cast<wl_output *>(native->nativeResourceForScreen("output", screen));
    // A second entry for a screen would overwrite the first and leak its power object.
    if (!output || m_outputs.contains(screen))
        return;
    Output &watched = m_outputs[screen];
    watched.output = output;
    ask(watched);
}

void OutputPower::ask(Output &output)
{
    // A request still unanswered keeps its proxy, so a slow compositor is not asked twice for the
    // same output.
    if (!output.power)
        output.power = m_protocol.get(m_manager, output.output, this);
}

void OutputPower::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_asking.timerId())
        return SightWatch::timerEvent(event);
    for (Output &output : m_outputs)
        ask(output);
}

void OutputPower::unwatch(QScreen *screen)
{
    // The entry leaves the table as a copy; a screen that was never watched gives an empty one,
    // with nothing to release.
    const Output output = m_outputs.take(screen);
    if (output.power)
        m_protocol.release(output.power);
}

void OutputPower::moveTo(wl_event_queue *queue)
{
    // The manager moves too: objects that ask() gets later inherit its queue, and ours is about to
    // be destroyed.
    wl_proxy_set_queue(m_manager, queue);
    for (const Output &output : qAsConst(m_outputs))
        if (output.power)
            wl_proxy_set_queue(output.power, queue);
}

OutputPower::Outputs::iterator OutputPower::outputOf(const wl_proxy *power)
{
    // Events name only the proxy, while the table is keyed by screen, so this searches the values.
    return std::find_if(m_outputs.begin(), m_outputs.end(), [power](const Output &output) { return output.power == power; });
}

void OutputPower::heard(wl_proxy *power, MonitorPower mode)
{
    const Outputs::iterator output = outputOf(power);
    if (output == m_outputs.end())
        return;
    if (m_protocol.oneHolderAtATime) {
        // Let go before the comparison below, so that an unchanged mode frees the object too. With
        // a null power the next tick asks again: an output that stays on is asked, heard and
        // released each round, and changed() is emitted only for the first.
        m_protocol.release(power);
        output->power = nullptr;
    }
    if (output->mode == mode)
        return;
    // Stored before the signal, so that a slot calling powerOf() gets the new mode.
    output->mode = mode;
    emit changed();
}

// Another client holds the output's power object for now (or the output
// went, and its screen goes with it): what it last told stands, and it is
// asked again on the next round.
void OutputPower::lost(wl_proxy *power)
{
    const Outputs::iterator output = outputOf(power);
    if (output == m_outputs.end())
        return;
    // The client still has to destroy an object that has failed; the null then lets ask() get a
    // fresh one.
    m_protocol.release(power);
    output->power = nullptr;
}
