#include "dummyxserver.h"
#include "kelvoraprocess.h"
#include "x11probe.h"

#include <QSettings>
#include <QtTest>
#include <functional>

// The mean column of the lit pixels, from -0.5 (the left edge) to 0.5.
static double litLean(const QImage &image)
{
    double sum = 0;
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 24) {
                sum += x;
                ++lit;
            }
    return lit == 0 ? 0.0 : (sum / lit + 0.5) / image.width() - 0.5;
}

// The built saver on a server with two monitors of different sizes.
class TestSaverMonitors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QString why = DummyXServer::unavailableReason(); !why.isEmpty())
            QSKIP(qPrintable(why));
        m_server = std::make_unique<DummyXServer>(m_monitors);
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
        m_probe = std::make_unique<X11Probe>(m_server->display());
        QVERIFY(m_probe->isConnected());
    }

    void endsOn_data()
    {
        QTest::addColumn<int>("monitor");
        QTest::addColumn<bool>("closeRequest");
        QTest::newRow("key press on the first monitor") << 0 << false;
        QTest::newRow("key press on the second monitor") << 1 << false;
        QTest::newRow("close request to the second monitor's window") << 1 << true;
    }
    void endsOn()
    {
        QFETCH(int, monitor);
        QFETCH(bool, closeRequest);
        KelvoraProcess saver(m_server->environment());
        QVERIFY(saver.startWith({"/s"}));

        QTRY_COMPARE_WITH_TIMEOUT(m_probe->areasOfProcess(saver.processId()), m_monitors, 10000);
        const unsigned long target = m_probe->windowOfProcessAt(saver.processId(), m_monitors.at(monitor));
        if (closeRequest)
            m_probe->sendCloseRequest(target);
        else
            m_probe->pressKeyIn(target);
        QVERIFY2(saver.waitForFinished(3000), "the saver did not end");
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.exitCode(), 0);
    }

    // With one flight across both monitors, the far-away logos gather
    // around the middle of the desktop, near the seam, and each monitor's
    // lit pixels lean towards it; with a flight on each monitor, each
    // gathers at its own centre. The lean is the mean lit column's distance
    // from the monitor's centre, over its width, from several frames.
    void oneFlightLeansTowardsTheSeam_data()
    {
        QTest::addColumn<bool>("span");
        QTest::newRow("one flight across both") << true;
        QTest::newRow("a flight on each") << false;
    }
    void oneFlightLeansTowardsTheSeam()
    {
        QFETCH(bool, span);
        KelvoraProcess saver(m_server->environment());
        {
            QSettings stored(saver.configFile(), QSettings::IniFormat);
            stored.setValue("ModeDynamic", false);
            stored.setValue("Span", span);
        }
        QVERIFY(saver.startWith({"/s"}));
        QTRY_COMPARE_WITH_TIMEOUT(m_probe->areasOfProcess(saver.processId()), m_monitors, 10000);
        QTest::qWait(1500);  // the first pool spreads out

        double lean[2] = {};
        const int frames = 8;
        for (int frame = 0; frame < frames; ++frame) {
            for (int monitor = 0; monitor < 2; ++monitor) {
                const QRect area = m_monitors.at(monitor);
                const QImage shown = m_probe->grab(m_probe->windowOfProcessAt(saver.processId(), area));
                lean[monitor] += litLean(shown) / frames;
            }
            QTest::qWait(250);
        }
        qInfo("lean of the lit pixels: %.3f on the left monitor, %.3f on the right", lean[0], lean[1]);
        if (span) {
            QVERIFY(lean[0] > 0.1);   // to the right, where the right monitor is
            QVERIFY(lean[1] < -0.1);  // to the left
        } else {
            QVERIFY(qAbs(lean[0]) < 0.08);
            QVERIFY(qAbs(lean[1]) < 0.08);
        }
        m_probe->pressKeyIn(m_probe->windowOfProcessAt(saver.processId(), m_monitors.at(0)));
        QVERIFY2(saver.waitForFinished(3000), "the saver did not end");
        QCOMPARE(saver.exitCode(), 0);
    }

    // llvmpipe draws every monitor on one thread, or on two where they have
    // more pixels than two of 1920x1080: one cannot keep the pace there.
    void rasterizerThreadsFollowTheMonitors_data()
    {
        QTest::addColumn<QList<QRect>>("monitors");
        QTest::addColumn<int>("threads");
        QTest::newRow("1024x768 and 800x600: one") << m_monitors << 1;
        QTest::newRow("2560x1600 and 1024x768: two")
            << QList<QRect>{QRect(0, 0, 2560, 1600), QRect(2560, 0, 1024, 768)} << 2;
    }
    void rasterizerThreadsFollowTheMonitors()
    {
        QFETCH(QList<QRect>, monitors);
        QFETCH(int, threads);
        DummyXServer server(monitors);
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        X11Probe probe(server.display());
        QProcessEnvironment environment = server.environment();
        environment.remove(QStringLiteral("LP_NUM_THREADS"));
        KelvoraProcess saver(environment);
        QVERIFY(saver.startWith({"/s"}));
        QTRY_COMPARE_WITH_TIMEOUT(probe.areasOfProcess(saver.processId()), monitors, 10000);
        QTest::qWait(1000);
        const int found = saver.rasterizerThreads();
        probe.pressKeyIn(probe.windowOfProcessAt(saver.processId(), monitors.at(0)));
        QVERIFY2(saver.waitForFinished(3000), "the saver did not end");
        if (found == 0)
            QSKIP("OpenGL is not drawn by llvmpipe here");
        QCOMPARE(found, threads);
    }

    void cleanupTestCase()
    {
        m_probe.reset();
        m_server.reset();
    }

private:
    const QList<QRect> m_monitors{QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)};
    std::unique_ptr<DummyXServer> m_server;
    std::unique_ptr<X11Probe> m_probe;
};

QTEST_GUILESS_MAIN(TestSaverMonitors)
#include "tst_saver_monitors.moc"
