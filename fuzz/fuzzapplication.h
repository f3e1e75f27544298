#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>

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

// An allocation larger than memory fails, as it does outside the
// sanitizer, instead of ending the run: what the code does then is what
// is tested. (libFuzzer still stops at any allocation over its limit that
// succeeds.)
extern "C" const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}

// A broken promise is a finding: libFuzzer keeps the input that broke it.
// Said on stdout, as scripts/fuzz closes the program's stderr (its lines
// about bad input would drown libFuzzer's, which still get through).
#define FUZZ_REQUIRE(condition)                                                      \
    do {                                                                             \
        if (!(condition)) {                                                          \
            std::printf("%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);      \
            std::fflush(stdout);                                                     \
            std::abort();                                                            \
        }                                                                            \
    } while (false)
