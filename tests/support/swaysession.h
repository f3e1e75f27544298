#pragma once

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

// A headless sway: outputs with a magenta background and a green bar along
// their tops, which nothing that covers an output may let show. It comes
// with a keyboard (a held virtual keyboard) and a mouse (a virtual pointer),
// as a seat of a real desk has, and the tools to read and drive it: grim,
// wtype, swaymsg. Sway refuses to run as root: then it runs as nobody, in a
// folder of nobody's own.
class SwaySession
{
public:
    // Why no such session can run here, or an empty string.
    static QString unavailableReason();

    // Outputs of these sizes, side by side from the left.
    explicit SwaySession(const QList<QSize> &outputs);
    ~SwaySession();

    bool isRunning() const { return m_errorString.isEmpty(); }
    QString errorString() const { return m_errorString; }
    // Sway's own process, as the compositor's shell started it.
    qint64 compositorPid() const;
    // For a client of the session: Wayland and sway's socket, no X11.
    QProcessEnvironment environment() const;
    QStringList outputNames() const;
    QRect outputArea(const QString &name) const;

    // What the output shows.
    QImage grab(const QString &output);
    // Whether the desktop (background or bar) shows anywhere in the image.
    static bool showsDesktop(const QImage &image);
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
    bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr);
    QSize layoutSize() const;

    QTemporaryDir m_compositorFolder;  // sway's runtime folder and config, its user's
    QTemporaryDir m_clientFolder;      // the clients' runtime folder, ours
    QProcess m_compositor;
    QProcess m_keyboard;
    QProcess m_pointer;
    QString m_waylandSocket;
    QString m_swaySocket;
    QString m_errorString;
};
