#include "commandline.h"
#include "displaywatch.h"
#include "hostwindow.h"
#include "launchmode.h"
#include "messagetext.h"
#include "platformstart.h"
#include "qtmain.h"
#include "qtpreview.h"
#include "qtsettings.h"
#include "saveroverlay.h"
#include "saverscreens.h"
#include "scenepacer.h"
#include "terminationsignals.h"
#include "uitranslation.h"
#include "windowsystem.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

static int runSaver()
{
    if (QGuiApplication::screens().isEmpty()) {
        printMessage(QStringLiteral("no screen to run the saver on"));
        return 1;
    }
    const SaverScreens windows(readSceneSetup(), prepareSaverOverlays());
    return QApplication::exec();
}

static int previewError(const QString &message)
{
    printMessage(message);
    return 1;
}

static int runPreview(const QString &handleText)
{
    if (handleText.isEmpty())
        return previewError(QStringLiteral("/p needs the decimal id of the window to draw the preview in"));
    // Command-line text, shown as it cannot act on a terminal.
    const QString shownHandle = quotedForMessage(handleText);
    const NativeWindow hostWindow = hostWindowFromText(handleText);
    if (hostWindow == 0)
        return previewError(QStringLiteral("%1 is not a window id: /p takes the id as a decimal number "
                                           "from 1 to 4294967295").arg(shownHandle));
    const std::string unavailable = hostWindowsUnavailableReason();
    if (!unavailable.empty())
        return previewError(QStringLiteral("cannot draw the preview in window %1: %2")
                                .arg(shownHandle, QString::fromStdString(unavailable)));
    if (!waitForWindow(hostWindow))
        return previewError(
            QStringLiteral("no window with the id %1 exists to draw the preview in").arg(shownHandle));

    // Declared before the preview, so the preview, its child, goes first.
    const std::unique_ptr<QWindow> host(QWindow::fromWinId(WId(hostWindow)));
    ScenePacer pacer(readSceneSetup());
    QtPreview preview(pacer.flight(), hostWindow, host.get());
    pacer.show(&preview);
    preview.create();
    const std::string problem = childWindowProblem(NativeWindow(preview.winId()), hostWindow);
    // A host that went while the preview moved in ends it as one that goes later.
    if (!problem.empty() && !windowExists(hostWindow))
        return 0;
    if (!problem.empty())
        return previewError(QStringLiteral("the window with the id %1 exists, but the preview could not "
                                           "be put inside it: %2")
                                .arg(shownHandle, QString::fromStdString(problem)));
    preview.show();
    const int result = QApplication::exec();
    // Its GL context cannot be torn down cleanly without the window (Mesa's
    // software driver corrupts its heap trying): the system reclaims it all.
    if (preview.hostGone())
        std::_Exit(result);
    return result;
}

static QtSettings *s_openSettings = nullptr;

// Qt ends the program with exit(1) when its connection to the display
// breaks, as when the X server stops at a logout: the settings are stored
// on the way out as a signal's end stores them, and the exit code says
// whether they were. What else would run then needs the display.
static void storeSettingsOnLostDisplay()
{
    if (!s_openSettings)
        return;
    s_openSettings->storeNow();
    std::fflush(stdout);
    std::_Exit(s_openSettings->saved() ? 0 : 1);
}

static int runSettings()
{
    auto *settings = new QtSettings(readSceneSetup());
    s_openSettings = settings;
    std::atexit(storeSettingsOnLostDisplay);
    settings->show();
    // Settings that could not be saved fail the run; the dialog said why.
    const int result = (QApplication::exec() == 0 && settings->saved()) ? 0 : 1;
    s_openSettings = nullptr;
    delete settings;
    return result;
}

// Mesa's llvmpipe, where the CPU draws, splits each frame among a thread per
// core; a saver wants the least CPU, not the shortest frame, and those
// threads' hand-overs cost CPU of their own. The process's threads draw every
// monitor: one keeps 40 frames a second on two of 1920x1080; at 3840x2160
// frames wait for it, and two keep the pace. Read only by llvmpipe, when its
// first context is made: after the application object, which knows the
// screens, and before any window. A value the user set stays.
static void chooseSoftwareRendererThreads()
{
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsSet("LP_NUM_THREADS"))
        return;
    double pixels = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QSizeF size = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
        pixels += size.width() * size.height();
    }
    qputenv("LP_NUM_THREADS", pixels > 2 * 1920.0 * 1080.0 ? "2" : "1");
#endif
}

// GLib's main loop is there for the dialogs of GTK's platform theme: a saver
// and a preview show none, and Qt's own loop costs each frame less. Read
// when the application object is made. A value the user set stays.
static void chooseEventLoop(int argc, char **argv)
{
#ifndef Q_OS_WIN
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (launchModeFor(arguments) != LaunchMode::Settings && !qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
#else
    Q_UNUSED(argc)
    Q_UNUSED(argv)
#endif
}

// --help and --version need no display: they are answered before the
// application object, which needs one.
static bool printedRequestedText(int argc, char **argv)
{
    const TextRequest request = textRequestFor(argc, argv);
    if (request != TextRequest::None)
        useStartingConsoleForOutput();
    switch (request) {
    case TextRequest::Help: {
        // Only to translate it: the core of the application needs no display.
        QCoreApplication core(argc, argv);
        const UiTranslation translation(QLocale::system().uiLanguages());
        std::fputs(helpText().c_str(), stdout);
        return true;
    }
    case TextRequest::Version:
        std::fputs(versionText().c_str(), stdout);
        return true;
    case TextRequest::None:
        break;
    }
    return false;
}

int main(int argc, char **argv)
{
    // A kill at any moment from here on ends the program as its own way out
    // does.
    catchTerminationSignals();
    if (printedRequestedText(argc, argv))
        return 0;
    // Without a window system the application object would abort the program.
    const WindowSystemChoice windowSystem = windowSystemChoiceFor(argc, argv, waylandPluginInstalled());
    const std::string unreachable = windowSystemUnreachableReason(windowSystem);
    if (!unreachable.empty()) {
        printMessage(QString::fromStdString(unreachable));
        return 1;
    }
    // Qt 5 would take X11 through XWayland, where there is one.
    if (windowSystem.waylandForSession)
        qputenv("QT_QPA_PLATFORM", "wayland");
    // The scene is drawn with the fixed-function pipeline, which OpenGL ES lacks.
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    chooseEventLoop(argc, argv);
    std::optional<PlatformStartGuard> platformStart(std::in_place, QString::fromStdString(windowSystem.platform));
    QApplication application(argc, argv);
    platformStart.reset();
    // Before any window: each takes its texts when it is made.
    const UiTranslation translation(QLocale::system().uiLanguages());
    chooseSoftwareRendererThreads();
    // The own picture's folder is named after the application, whatever the
    // executable is called.
    QCoreApplication::setApplicationName(QStringLiteral("Kelvora"));
    // Every window carries it: the task bar and Alt+Tab show it.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/kelvora.png")));
    // A kill or Ctrl+C ends every mode as its own way out does.
    const TerminationSignals terminationSignals;
    // Every mode's scene rests while nobody can see it.
    DisplayWatch displayWatch;
    SightWatch::makeCurrent(&displayWatch);
    const QStringList arguments = QCoreApplication::arguments();
    switch (launchModeFor(arguments)) {
    case LaunchMode::Saver:
        return runSaver();
    case LaunchMode::Preview:
        return runPreview(arguments.value(2));
    case LaunchMode::Settings:
        break;
    }
    return runSettings();
}
