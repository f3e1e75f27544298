#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

// Runs a test class inside a QApplication whose settings and data live in
// fresh temporary folders, so no test reads or writes the user's real ones.
// Named as the program names itself, so its data folder is the program's.
#define KELVORA_TEST_MAIN(TestClass)                                             \
    int main(int argc, char **argv)                                              \
    {                                                                            \
        QTemporaryDir configHome;                                                \
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());             \
        QTemporaryDir dataHome;                                                  \
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());                 \
        QApplication application(argc, argv);                                    \
        QCoreApplication::setApplicationName(QStringLiteral("Kelvora"));         \
        TestClass test;                                                          \
        return QTest::qExec(&test, argc, argv);                                  \
    }
