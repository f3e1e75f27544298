#include "launchmode.h"
#include "qtmain.h"
#include "qtpreview.h"
#include "qtsettings.h"

#include <QApplication>
#include <QList>
#include <QScreen>
#include <QSharedPointer>

#include <cstdio>

static int runSaver()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty()) {
        std::fprintf(stderr, "Kelvora: no screen to run the saver on\n");
        return 1;
    }
    QList<QSharedPointer<QtMain>> windows;
    for (QScreen *screen : screens) {
        QSharedPointer<QtMain> window(new QtMain(nullptr));
        windows.append(window);
        window->setGeometry(screen->geometry());
        window->showFullScreen();
    }
    const int result = QApplication::exec();
    windows.clear();
    return result;
}

static void reportMissingHost(const QString &handleText)
{
    if (handleText.isEmpty())
        std::fprintf(stderr, "Kelvora: /p needs the decimal id of the window to draw the preview in\n");
    else
        std::fprintf(stderr, "Kelvora: no window with the id \"%s\" exists to draw the preview in\n",
                     qPrintable(handleText));
}

static int runPreview(const QString &handleText)
{
    auto *preview = new QtPreview(handleText, nullptr);
    if (!preview->waitForHost()) {
        reportMissingHost(handleText);
        delete preview;
        return 1;
    }
    preview->show();
    const int result = QApplication::exec();
    delete preview;
    return result;
}

static int runSettings()
{
    auto *settings = new QtSettings(nullptr);
    settings->show();
    const int result = QApplication::exec();
    delete settings;
    return result;
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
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
