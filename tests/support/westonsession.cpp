/*
 * Starts a headless weston, waits for its desktop to appear and takes pictures of its output. The
 * constructor writes the configuration, launches the compositor and polls grab() until
 * showsDesktop() accepts a picture; a step that fails ends it early.
 */
#include "westonsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

QString WestonSession::unavailableReason()
{
    return CompositorSession::unavailableReason({"weston", "weston-screenshooter"});
}

// No idle fade nor lock; no clock nor animation that could pass for a frame
// drawn.
static const char config[] = "[core]\n"
                             "idle-time=0\n"
                             "[shell]\n"
                             "background-color=0xffff00ff\n"
                             "panel-color=0xff00ff00\n"
                             "panel-position=top\n"
                             "clock-format=none\n"
                             "locking=false\n"
                             "animation=none\n"
                             "close-animation=none\n"
                             "startup-animation=none\n"
                             "focus-animation=none\n";

// The configuration has to be on disk before the start, since weston gets its path as an argument.
WestonSession::WestonSession(const QSize &output)
{
    const QString configFile = writeFile(QStringLiteral("weston.ini"), config);
    if (configFile.isEmpty()) {
        fail(QStringLiteral("cannot write weston.ini"));
        return;
    }
    if (!start({}, {QStringLiteral("weston"), QStringLiteral("--backend=headless-backend.so"),
                    QStringLiteral("--use-pixman"), QStringLiteral("--debug"),
                    QStringLiteral("--width=%1").arg(output.width()), QStringLiteral("--height=%1").arg(output.height()),
                    QStringLiteral("--config=") + configFile}))
        return;
    // Ready once the output shows its desktop, drawn by the shell's client.
    QElapsedTimer waited;
    // Polls for up to 20 seconds. The limit is checked between grabs, so a slow one may run past
    // it, and a grab that failed just counts as no desktop yet.
    waited.start();
    while (waited.elapsed() < 20000) {
        if (showsDesktop(grab()))
            return;
        QThread::msleep(100);
    }
    fail(QStringLiteral("weston did not show its desktop"));
}

QImage WestonSession::grab()
{
    // The screenshooter writes a file of its own naming where it runs.
    QTemporaryDir folder;
    // A new folder for each call keeps earlier pictures out, so the one PNG found below is this
    // shot. The folder goes when the function returns, by which time QImage has read the file.
    if (!runTool(QStringLiteral("weston-screenshooter"), {}, nullptr, folder.path()))
        return {};
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    if (shots.size() != 1)
        return {};
    return QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}
