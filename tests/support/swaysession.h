#pragma once

#include "compositorsession.h"

#include <QJsonObject>
#include <QList>
#include <QRect>

// A headless sway: outputs with the session's desktop, its bar along their
// tops. It comes with a keyboard (a held virtual keyboard) and a mouse (a
// virtual pointer), as a seat of a real desk has, and the tools to read and
// drive it: grim, wtype, swaymsg.
class SwaySession : public CompositorSession
{
public:
    // Why no such session can run here, or an empty string.
    static QString unavailableReason();

    // Outputs of these sizes, side by side from the left.
    explicit SwaySession(const QList<QSize> &outputs);
    ~SwaySession() override;

    // With sway's own socket.
    QProcessEnvironment environment() const override;
    QStringList outputNames() const;
    QRect outputArea(const QString &name) const;

    // What the output shows.
    QImage grab(const QString &output);
    // Whether the output shows something other than its desktop all over.
    bool covered(const QString &output);
    // sway's window tree.
    QJsonObject tree();
    // The pids of the windows (views) in the tree.
    QList<qint64> viewPids();
    bool runMessage(const QStringList &arguments, QByteArray *output = nullptr);
    // Adds a headless output of this size, to the right of the others.
    QString addOutput(const QSize &size);

    // One key pressed and released on the held keyboard's seat.
    bool pressKey();
    // Commands to the virtual pointer (see virtualpointer.c): "to X Y W H",
    // "move DX DY", "click".
    bool pointer(const QString &command);
    // The pointer placed inside the output, a little off its middle.
    bool pointerInto(const QString &output);

private:
    bool startCompositor(const QList<QSize> &outputs);
    bool startDevices();
    QSize layoutSize() const;

    QProcess m_keyboard;
    QProcess m_pointer;
    QString m_swaySocket;
};
