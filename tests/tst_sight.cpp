/*
 * Checks the rule by which paceFor() turns the state of the windows and the session into Draw or
 * Rest. Drawing needs the session present and at least one window that is shown on a monitor that
 * is on or whose power is unknown. The rows cover single windows first, then spans of two.
 */
#include "sight.h"

#include <QtTest>

// Both types are column types below, and QTest can store them only as declared metatypes.
Q_DECLARE_METATYPE(std::vector<WindowSight>)
Q_DECLARE_METATYPE(Pace)

// Whether a pacer draws or rests, from its windows, their monitors and the session.
class TestSight : public QObject
{
    Q_OBJECT

private slots:
    void pace_data()
    {
        QTest::addColumn<std::vector<WindowSight>>("windows");
        QTest::addColumn<bool>("sessionPresent");
        QTest::addColumn<Pace>("pace");
        using P = MonitorPower;
        // The first member says whether the window is shown, the second gives its monitor's power.
        const WindowSight on{true, P::On}, unknown{true, P::Unknown}, standby{true, P::Standby},
            suspend{true, P::Suspend}, off{true, P::Off}, hidden{false, P::On};
        QTest::newRow("one window, monitor on") << std::vector{on} << true << Pace::Draw;
        QTest::newRow("a system that cannot tell") << std::vector{unknown} << true << Pace::Draw;
        QTest::newRow("standby") << std::vector{standby} << true << Pace::Rest;
        QTest::newRow("suspend") << std::vector{suspend} << true << Pace::Rest;
        QTest::newRow("off") << std::vector{off} << true << Pace::Rest;
        QTest::newRow("window hidden on a lit monitor") << std::vector{hidden} << true << Pace::Rest;
        QTest::newRow("hidden, and its monitor off") << std::vector{WindowSight{false, P::Off}} << true
                                                     << Pace::Rest;
        QTest::newRow("session away, monitor on") << std::vector{on} << false << Pace::Rest;
        QTest::newRow("session away, cannot tell") << std::vector{unknown} << false << Pace::Rest;
        QTest::newRow("span: one of two monitors sleeps") << std::vector{off, on} << true << Pace::Draw;
        QTest::newRow("span: both sleep") << std::vector{off, standby} << true << Pace::Rest;
        // Both conditions must hold for the same window: a shown one here and a lit monitor there
        // do not add up to Draw.
        QTest::newRow("span: one asleep, the other's window hidden") << std::vector{off, hidden} << true
                                                                    << Pace::Rest;
        QTest::newRow("span: one hidden, one shown") << std::vector{hidden, unknown} << true << Pace::Draw;
        QTest::newRow("span: all lit, session away") << std::vector{on, on} << false << Pace::Rest;
        // With nothing to draw into, an empty list rests.
        QTest::newRow("no window") << std::vector<WindowSight>{} << true << Pace::Rest;
    }
    void pace()
    {
        QFETCH(std::vector<WindowSight>, windows);
        QFETCH(bool, sessionPresent);
        QFETCH(Pace, pace);
        QCOMPARE(paceFor(windows, sessionPresent), pace);
    }
};

// The rule needs no event loop or display, so no application object is created.
QTEST_APPLESS_MAIN(TestSight)
#include "tst_sight.moc"
