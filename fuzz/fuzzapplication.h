#pragma once

#include "fuzzrequire.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sanitizer/lsan_interface.h>


// The application object the program has, on a platform that needs no
// display, with settings and data folders of the run's own: what the
// program reads from outside is then only what a target writes there.
inline void startFuzzApplication()
{
    static QTemporaryDir configHome;
    static QTemporaryDir dataHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the platform plugin keeps for the program's life is no leak of an input's.
    const __lsan::ScopedDisabler keptForLife;
    static int argc = 1;
    static char name[] = "kelvora-fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelvora"));
    // The first painter sets up the fonts, once.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter(&image).end();
}
