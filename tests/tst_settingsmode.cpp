#include "kelvoraprocess.h"
#include "x11probe.h"

#include <QSettings>
#include <QtTest>

// The built program with no saver or preview argument: the settings dialog.
class TestSettingsMode : public QObject
{
    Q_OBJECT

private slots:
    void opensAndStores_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no argument") << QStringList();
        QTest::newRow("/c") << QStringList{"/c"};
    }
    void opensAndStores()
    {
        QFETCH(QStringList, arguments);
        X11Probe probe;
        QVERIFY(probe.isConnected());
        KelvoraProcess program;
        QVERIFY(program.startWith(arguments));

        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = probe.windowsOfProcess(program.processId())).size(), 1, 15000);
        QCOMPARE(probe.title(windows.at(0)), QString("Settings"));

        probe.sendCloseRequest(windows.at(0));
        QVERIFY2(program.waitForFinished(5000), "the dialog did not end the program");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QSettings stored(program.configFile(), QSettings::IniFormat);
        QCOMPARE(stored.allKeys().size(), 6);
    }

    // The dialog is a top-level window of its own, owned by no other
    // window: no WM_TRANSIENT_FOR, so a window manager lists it in the task
    // bar and keeps it apart from every other window.
    void hasNoOwnerWindow()
    {
        X11Probe probe;
        QVERIFY(probe.isConnected());
        KelvoraProcess program;
        QVERIFY(program.startWith({}));

        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = probe.windowsOfProcess(program.processId())).size(), 1, 15000);
        QCOMPARE(probe.title(windows.at(0)), QString("Settings"));
        // A QDialog without a parent is made transient for Qt's hidden client
        // leader window. The fix belongs to the dialog's window flags
        // (config/qtsettings.cpp); once made, this reports XPASS: drop the line.
        QEXPECT_FAIL("", "the dialog is a Qt::Dialog, which Qt makes transient for its client leader", Continue);
        QCOMPARE(probe.transientFor(windows.at(0)), 0ul);

        probe.sendCloseRequest(windows.at(0));
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSettingsMode)
#include "tst_settingsmode.moc"
