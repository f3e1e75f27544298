#include "dummyxserver.h"
#include "kelvoraprocess.h"
#include "x11probe.h"

#include <QtTest>
#include <functional>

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
