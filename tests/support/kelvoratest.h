#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

// Runs a test class inside a QApplication whose settings live in a fresh
// temporary folder, so no test reads or writes the user's real settings.
#define KELVORA_TEST_MAIN(TestClass)                                             \
    int main(int argc, char **argv)                                              \
    {                                                                            \
        QTemporaryDir configHome;                                                \
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());             \
        QApplication application(argc, argv);                                    \
        TestClass test;                                                          \
        return QTest::qExec(&test, argc, argv);                                  \
    }
