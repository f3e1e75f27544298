/*
 * Runs the saver as a separate process on an X server whose monitor list the test can change. Each
 * change is followed by polling the areas of the saver's windows until they equal the list of
 * monitors. A key press then ends the run, and the exit code and the collected error output are
 * checked last.
 */
#include "dummyxserver.h"
#include "kelvoraprocess.h"
#include "x11probe.h"

#include <QSettings>
#include <QtTest>

// Monitors plugged in and out while the built saver runs: every monitor
// there is gets one window covering it whole, and no other. The settings
// are read once for the run: a note about a stored value comes once, however
// many monitors come and go.
class TestSaverHotplug : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip here, before the first test, skips the tests of the whole class.
        if (const QString why = DummyXServer::unavailableReason(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void followsTheMonitors_data()
    {
        QTest::addColumn<bool>("keyOnTheAddedMonitor");
        QTest::newRow("a key on the monitor plugged in ends it") << true;
        QTest::newRow("a key after one is unplugged ends it") << false;
    }
    void followsTheMonitors()
    {
        QFETCH(bool, keyOnTheAddedMonitor);
        const QList<QRect> two{QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)};
        // The third monitor starts where the second ends, at 1024 + 800 = 1824.
        const QList<QRect> three = two + QList<QRect>{QRect(1824, 0, 640, 480)};
        DummyXServer server(two);
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        X11Probe probe(server.display());
        KelvoraProcess saver(server.environment());
        // The temporary QSettings writes its value out when it is destroyed at the end of this
        // statement, so the file is ready before the saver starts.
        QSettings(saver.configFile(), QSettings::IniFormat).setValue("Mode", 99999);
        // Only standard output is passed through; standard error stays readable for the count of
        // notes at the end.
        saver.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        QVERIFY(saver.startWith({"/s"}));
        QTRY_COMPARE_WITH_TIMEOUT(probe.areasOfProcess(saver.processId()), two, 10000);

        QVERIFY2(server.setMonitors(three), qPrintable(server.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(probe.areasOfProcess(saver.processId()), three, 10000);
        if (keyOnTheAddedMonitor) {
            probe.pressKeyIn(probe.windowOfProcessAt(saver.processId(), three.last()));
        } else {
            QVERIFY2(server.setMonitors(two), qPrintable(server.errorString()));
            QTRY_COMPARE_WITH_TIMEOUT(probe.areasOfProcess(saver.processId()), two, 10000);
            // The window is looked up by its area again, since the windows may have changed with
            // the monitors.
            probe.pressKeyIn(probe.windowOfProcessAt(saver.processId(), two.last()));
        }
        QVERIFY2(saver.waitForFinished(3000), "the saver did not end");
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.exitCode(), 0);
        const QString note = "Kelvora: stored Mode 99999 is not a logo of this version; showing logo 0\n";
        const QString printed = QString::fromLocal8Bit(saver.readAllStandardError());
        // No note would mean the stored value went unreported, two or more that it was reported
        // again as monitors changed.
        QVERIFY2(printed.count(note) == 1, qPrintable(printed));
    }

};

QTEST_GUILESS_MAIN(TestSaverHotplug)
#include "tst_saver_hotplug.moc"
