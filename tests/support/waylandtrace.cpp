/*
 * Turns the text of a trace into tables of outputs and surfaces in a single pass. The constructor
 * sorts each line into program output, a message to read or neither, and hands the messages to
 * read(). That method ties helper objects back to the wl_output or wl_surface they were made for,
 * so the order of lines matters: a title finds its surface through the get_xdg_surface and
 * get_toplevel lines before it. frameRate() then works on the attach times gathered in a surface.
 */
#include "waylandtrace.h"

#include <QRegularExpression>

// Every line of the trace starts with its time in milliseconds. A request
// reads "[1234567.890]  -> wl_surface@12.attach(wl_buffer@17, 0, 0)", an
// event the same without the arrow; an event for an object already gone is
// "discarded".
static const QRegularExpression traceTime(QStringLiteral("^\\[ *\\d+\\.\\d+\\] "));
// Captures time, object, id, message and raw arguments, in that order. A "discarded" line does not
// match, as a space and not an @ follows that word.
static const QRegularExpression traceMessage(
    QStringLiteral("^\\[ *(\\d+\\.\\d+)\\] +(?:-> +)?(\\w+)@(\\d+)\\.(\\w+)\\((.*)\\)$"));

// The id in "new id wl_surface@14" or "wl_output@6"; 0 for nil.
static quint32 idOf(const QByteArray &argument)
{
    // "nil" has no @ and so yields 0, which callers take as no object.
    const int at = argument.lastIndexOf('@');
    return at < 0 ? 0 : argument.mid(at + 1).toUInt();
}

static QString textOf(const QByteArray &argument)
{
    // Needs an argument with both its quotes: chopped(1) must have a byte left to remove after
    // mid(1).
    return QString::fromUtf8(argument.trimmed().mid(1).chopped(1));  // without its quotes
}

WaylandTrace::WaylandTrace(const QByteArray &trace)
{
    for (const QByteArray &line : trace.split('\n')) {
        const QString text = QString::fromUtf8(line);
        // The time is tested apart from the message, so a trace line of another form is dropped
        // below and not mistaken for the program's own output.
        if (!traceTime.match(text).hasMatch()) {
            if (!text.isEmpty())
                m_otherLines << text;
            continue;
        }
        const QRegularExpressionMatch match = traceMessage.match(text);
        if (!match.hasMatch())
            continue;
        // Empty parentheses give one empty argument; read() fetches arguments with value(), so a
        // short list yields empty ones.
        QList<QByteArray> arguments = match.captured(5).toUtf8().split(',');
        for (QByteArray &argument : arguments)
            argument = argument.trimmed();
        read(match.captured(1).toDouble(), match.captured(2).toUtf8(), match.captured(3).toUInt(),
             match.captured(4).toUtf8(), arguments);
    }
}

void WaylandTrace::read(double time, const QByteArray &object, quint32 id, const QByteArray &message,
                        const QList<QByteArray> &arguments)
{
    const QByteArray first = arguments.value(0);
    if (object == "wl_output" && message == "mode" && (first.toUInt() & 1))  // the current mode
        m_outputs[id].size = QSize(arguments.value(1).toInt(), arguments.value(2).toInt());
    else if (message == "get_xdg_output")
        m_xdgOutputs[idOf(first)] = idOf(arguments.value(1));
    else if (object == "zxdg_output_v1" && message == "name")
        m_outputs[m_xdgOutputs.value(id)].name = textOf(first);
    else if (object == "zwlr_output_power_manager_v1" && message == "get_output_power")
        m_outputs[idOf(arguments.value(1))].power = idOf(first);
    else if (object == "wl_compositor" && message == "create_surface")
        m_surfaces[idOf(first)] = Surface();  // ids are used again once freed
    else if (message == "get_subsurface")
        m_surfaces[idOf(arguments.value(1))].subsurface = true;
    else if (message == "get_xdg_surface")
        m_xdgSurfaces[idOf(first)] = idOf(arguments.value(1));
    else if (object == "xdg_surface" && message == "get_toplevel")
        m_toplevels[idOf(first)] = m_xdgSurfaces.value(id);
    else if (object == "xdg_toplevel" && message == "set_title")
        m_surfaces[m_toplevels.value(id)].title = textOf(first);
    else if (object == "xdg_toplevel" && message == "set_fullscreen")
        m_surfaces[m_toplevels.value(id)].fullscreenOutput = idOf(first);
    else if (object == "zwlr_layer_shell_v1" && message == "get_layer_surface")
        m_surfaces[idOf(arguments.value(1))].fullscreenOutput = idOf(arguments.value(2));
    else if (object == "wl_shm_pool" && message == "create_buffer")
        m_buffers[idOf(first)] = QSize(arguments.value(2).toInt(), arguments.value(3).toInt());
    else if (object == "wl_surface" && message == "attach" && idOf(first)) {
        // Attaching nil has id 0 and does not get here, so it adds no frame. A buffer that no
        // create_buffer line announced leaves an invalid size.
        Surface &surface = m_surfaces[id];
        surface.bufferSize = m_buffers.value(idOf(first));
        surface.frames << time;
    }
}

double WaylandTrace::frameRate(const Surface &surface, double milliseconds)
{
    if (surface.frames.size() < 2)
        return 0.0;
    const double last = surface.frames.last();
    // Walks back from the newest frame and counts intervals, not frames. With frames at 0, 500,
    // 1000 and 1500 and a window of 1000 ms, first stops at index 1: two intervals in 1000 ms, so
    // 2.0. If no earlier frame lies in the window the span is 0 and so is the rate.
    int first = surface.frames.size() - 1;
    while (first > 0 && last - surface.frames.at(first - 1) <= milliseconds)
        --first;
    const double span = last - surface.frames.at(first);
    return span > 0 ? 1000.0 * (surface.frames.size() - 1 - first) / span : 0.0;
}
