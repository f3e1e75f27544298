#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

// An X server with several monitors, which Xvfb cannot place: Xorg with the
// dummy video driver, one RandR output per monitor. Needs root.
class DummyXServer
{
public:
    // Why no such server can run here (not root, no Xorg, no dummy driver,
    // no xrandr or cvt), or an empty string. Tests skip with this reason:
    //     if (const QString why = DummyXServer::unavailableReason(); !why.isEmpty())
    //         QSKIP(qPrintable(why));
    static QString unavailableReason();

    explicit DummyXServer(const QList<QRect> &monitors);
    ~DummyXServer();

    bool isRunning() const { return m_errorString.isEmpty(); }
    QString errorString() const { return m_errorString; }
    QString display() const { return m_display; }
    QProcessEnvironment environment() const;
    // Plugs monitors in and out while the server runs: the first ones take
    // the places given, outputs past the list are switched off.
    bool setMonitors(const QList<QRect> &monitors);

private:
    bool startServer();
    bool placeMonitors(const QList<QRect> &monitors);
    bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr);

    QTemporaryDir m_folder;
    // RandR modes made so far: monitors of the same size share one.
    QStringList m_modes;
    int m_monitorCount = 0;
    QProcess m_server;
    QString m_display;
    QString m_errorString;
};
