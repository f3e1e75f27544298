#pragma once

#include <QByteArray>
#include <QMap>
#include <QSize>
#include <QStringList>
#include <QVector>

// What a client told its compositor and heard back, read from the trace
// libwayland writes to stderr under WAYLAND_DEBUG=1: the outputs, the
// surfaces, and the frames each surface committed. Where a compositor
// cannot show what its outputs show, this tells what was drawn on them.
class WaylandTrace
{
public:
    struct Output
    {
        QString name;
        QSize size;  // of its current mode
        quint32 power = 0;  // the zwlr_output_power_v1 asked for it, if any
    };
    struct Surface
    {
        bool subsurface = false;
        QString title;                // its toplevel's
        quint32 fullscreenOutput = 0;  // the wl_output it asked to fill, full screen or as a layer, if any
        QSize bufferSize;             // of the last buffer attached
        QVector<double> frames;       // when each buffer was attached, in ms
    };

    explicit WaylandTrace(const QByteArray &trace);

    // By object id.
    QMap<quint32, Output> outputs() const { return m_outputs; }
    QMap<quint32, Surface> surfaces() const { return m_surfaces; }
    // The lines that are no part of the trace: what the program itself said.
    QStringList otherLines() const { return m_otherLines; }

    // Frames per second of a surface over its last `milliseconds` of frames.
    static double frameRate(const Surface &surface, double milliseconds);

private:
    void read(double time, const QByteArray &object, quint32 id, const QByteArray &message,
              const QList<QByteArray> &arguments);

    QMap<quint32, Output> m_outputs;
    QMap<quint32, Surface> m_surfaces;
    QStringList m_otherLines;
    QMap<quint32, quint32> m_xdgOutputs;   // zxdg_output_v1 to wl_output
    QMap<quint32, quint32> m_xdgSurfaces;  // xdg_surface to wl_surface
    QMap<quint32, quint32> m_toplevels;    // xdg_toplevel to wl_surface
    QMap<quint32, QSize> m_buffers;
};
