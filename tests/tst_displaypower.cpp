#include "displaypower.h"
#include "displaywatch.h"
#include "kelvoratest.h"
#include "pacedwindow.h"
#include "qtscenewindow.h"
#include "scenefixture.h"
#include "settingsfixture.h"

#include <X11/extensions/dpmsconst.h>

#include <optional>

Q_DECLARE_METATYPE(MonitorPower)

// How the systems' answers become a monitor's power, and the watch that
// asks them. The X servers here (Xvfb, Xorg's dummy driver, Xwayland)
// offer no DPMS extension: the X11 path is tested through its seam, the
// reader the watch polls, with the answers a DPMS server would give.
class TestDisplayPower : public QObject
{
    Q_OBJECT

private slots:
    void dpms_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("level");
        QTest::addColumn<MonitorPower>("power");
        QTest::newRow("on") << true << int(DPMSModeOn) << MonitorPower::On;
        QTest::newRow("standby") << true << int(DPMSModeStandby) << MonitorPower::Standby;
        QTest::newRow("suspend") << true << int(DPMSModeSuspend) << MonitorPower::Suspend;
        QTest::newRow("off") << true << int(DPMSModeOff) << MonitorPower::Off;
        QTest::newRow("a level DPMS does not know") << true << 7 << MonitorPower::Unknown;
        // Disabled, the server never powers the monitors down, whatever level it last had.
        QTest::newRow("disabled") << false << int(DPMSModeOff) << MonitorPower::On;
    }
    void dpms()
    {
        QFETCH(bool, enabled);
        QFETCH(int, level);
        QFETCH(MonitorPower, power);
        QCOMPARE(monitorPowerFromDpms(enabled, level), power);
    }

    void powerSaveMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<MonitorPower>("power");
        QTest::newRow("0 on") << 0 << MonitorPower::On;
        QTest::newRow("1 standby") << 1 << MonitorPower::Standby;
        QTest::newRow("2 suspend") << 2 << MonitorPower::Suspend;
        QTest::newRow("3 off") << 3 << MonitorPower::Off;
        QTest::newRow("-1 unknown") << -1 << MonitorPower::Unknown;
        QTest::newRow("4, not a mode") << 4 << MonitorPower::Unknown;
    }
    void powerSaveMode()
    {
        QFETCH(int, mode);
        QFETCH(MonitorPower, power);
        QCOMPARE(monitorPowerFromPowerSaveMode(mode), power);
    }

    // wlroots' output power tells only off and on.
    void wlrPowerMode_data()
    {
        QTest::addColumn<uint>("mode");
        QTest::addColumn<MonitorPower>("power");
        QTest::newRow("0 off") << 0u << MonitorPower::Off;
        QTest::newRow("1 on") << 1u << MonitorPower::On;
        QTest::newRow("2, not a mode") << 2u << MonitorPower::Unknown;
    }
    void wlrPowerMode()
    {
        QFETCH(uint, mode);
        QFETCH(MonitorPower, power);
        QCOMPARE(monitorPowerFromWlrPowerMode(mode), power);
    }

    void kwinDpmsMode_data()
    {
        QTest::addColumn<uint>("mode");
        QTest::addColumn<MonitorPower>("power");
        QTest::newRow("0 on") << 0u << MonitorPower::On;
        QTest::newRow("1 standby") << 1u << MonitorPower::Standby;
        QTest::newRow("2 suspend") << 2u << MonitorPower::Suspend;
        QTest::newRow("3 off") << 3u << MonitorPower::Off;
        QTest::newRow("4, not a mode") << 4u << MonitorPower::Unknown;
        QTest::newRow("beyond int") << 0x80000003u << MonitorPower::Unknown;
    }
    void kwinDpmsMode()
    {
        QFETCH(uint, mode);
        QFETCH(MonitorPower, power);
        QCOMPARE(monitorPowerFromKwinDpmsMode(mode), power);
    }

    // Nothing changes on a server without the extension: no answer, no
    // poll, every monitor as good as on.
    void withoutDpmsNothingChanges()
    {
        QVERIFY(!readDpmsPower());
        DisplayWatch watch;
        QVERIFY(!watch.isPolling());
        QCOMPARE(watch.powerOf(nullptr), MonitorPower::Unknown);
        QVERIFY(watch.sessionPresent());
    }

    // A DPMS server's answers, polled: the pacer listening to the watch
    // rests once the monitors are off, and draws once they are on.
    void polledPowerRestsThePacer()
    {
        storeSettings({{"ModeDynamic", false}});
        std::optional<MonitorPower> server = MonitorPower::On;
        DisplayWatch watch;
        SightWatch::makeCurrent(&watch);
        watch.pollPower([&server] { return server; }, 50);
        QVERIFY(watch.isPolling());
        Paced<QtSceneWindow> window(readSceneSetup());
        QVERIFY(showInitialised(window, QSize(160, 120)));
        QVERIFY(window.pacer.isRunning());

        server = MonitorPower::Off;
        QTRY_VERIFY(window.pacer.isResting());
        // A read that fails once changes nothing.
        server = std::nullopt;
        QTest::qWait(200);
        QVERIFY(window.pacer.isResting());
        server = MonitorPower::On;
        QTRY_VERIFY(window.pacer.isRunning());
        SightWatch::makeCurrent(nullptr);
    }
};

KELVORA_TEST_MAIN(TestDisplayPower)
#include "tst_displaypower.moc"
