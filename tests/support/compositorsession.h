#pragma once

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>

// A headless Wayland compositor of the tests' own, and how its clients
// reach it. Its desktop is a magenta background and, where it has one, a
// green bar, which nothing that covers an output may let show. The
// compositors refuse root or are not meant for it: when the tests run as
// root, it runs as the user nobody, in a folder of nobody's own. It lives
// as long as the session object, or the test process if that ends first.
class CompositorSession
{
public:
    virtual ~CompositorSession();

    bool isRunning() const { return m_errorString.isEmpty(); }
    QString errorString() const { return m_errorString; }
    // The compositor's process, as the session's shell started it.
    qint64 compositorPid() const;
    // For a client of the session: Wayland, no X11, a runtime folder of
    // the client's own user, the compositor's socket named by its full path.
    virtual QProcessEnvironment environment() const;

    // Whether the desktop (background or bar) shows anywhere in the image.
    static bool showsDesktop(const QImage &image);

    // `command` run as the compositor's user, with `environment` beside
    // PATH and HOME and XDG_RUNTIME_DIR (the compositor's folder), and
    // nothing of the test's own (sanitizer preloads among it).
    QStringList asCompositorUser(const QStringList &environment, const QStringList &command) const;
    QString compositorFolder() const { return m_compositorFolder.path(); }

protected:
    static constexpr QRgb background = qRgb(255, 0, 255);
    static constexpr QRgb bar = qRgb(0, 255, 0);

    CompositorSession() = default;

    // Why no session with these programs can run here, or an empty string.
    static QString unavailableReason(std::initializer_list<const char *> programs);

    // A file in the compositor's folder, its user's.
    QString writeFile(const QString &name, const QByteArray &contents);
    // Starts `command` as the compositor's user with `environment` beside
    // PATH, HOME and XDG_RUNTIME_DIR, and waits for its Wayland socket.
    bool start(const QStringList &environment, const QStringList &command);
    // Ends the session as failed, keeping its folder for the log.
    bool fail(const QString &why);
    // A tool run as a client of the session, in `folder` if given.
    bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
                 const QString &folder = QString());

private:
    QTemporaryDir m_compositorFolder;  // the compositor's runtime folder and files, its user's
    QTemporaryDir m_clientFolder;      // the clients' runtime folder, ours
    QProcess m_compositor;
    QString m_waylandSocket;
    QString m_errorString;
};
