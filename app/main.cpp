#include "launchmode.h"
#include "qtmain.h"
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

static int runPreview(const QString &handleText)
{
    Q_UNUSED(handleText);
    auto *preview = new QtKelvora(nullptr);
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
