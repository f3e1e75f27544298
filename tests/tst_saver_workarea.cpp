#include "dummyxserver.h"
#include "kelvoraprocess.h"
#include "x11probe.h"

#include <QtTest>

// The built saver on a desktop whose work area (_NET_WORKAREA, what is left
// beside a panel) is smaller than the monitors: each saver window still
// covers its whole monitor, panel included. Two monitors of the same size,
// as a docked laptop with a twin screen has them.
class TestSaverWorkArea : public QObject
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

    void coversEachWholeMonitor_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<bool>("relyOnWorkArea");
        // Qt 5.15 takes the work area as the available area of a screen only
        // on a single monitor, or on several when QT_RELY_ON_NET_WORKAREA_ATOM
        // is set; the rows with it set are those where the two differ.
        for (bool rely : {false, true}) {
            const char *how = rely ? "QT_RELY_ON_NET_WORKAREA_ATOM=1" : "Qt's default";
            QTest::addRow("panel at the top, %s", how) << QRect(0, 32, 2048, 736) << rely;
            QTest::addRow("panels at the left and the bottom, %s", how) << QRect(48, 0, 2000, 720) << rely;
        }
    }
    void coversEachWholeMonitor()
    {
        QFETCH(QRect, workArea);
        QFETCH(bool, relyOnWorkArea);
        m_probe->setWorkArea(workArea);
        QCOMPARE(m_probe->workArea(), workArea);

        QProcessEnvironment environment = m_server->environment();
        environment.remove(QStringLiteral("QT_RELY_ON_NET_WORKAREA_ATOM"));
        if (relyOnWorkArea)
            environment.insert(QStringLiteral("QT_RELY_ON_NET_WORKAREA_ATOM"), QStringLiteral("1"));
        KelvoraProcess saver(environment);
        QVERIFY(saver.startWith({"/s"}));
        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = m_probe->windowsOfProcess(saver.processId())).size(), 2, 10000);
        // Placed once shown; give a late move or resize the time to land.
        QTest::qWait(500);
        QCOMPARE(m_probe->areasOfProcess(saver.processId()), m_monitors);

        m_probe->pressKeyIn(windows.first());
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
    const QList<QRect> m_monitors{QRect(0, 0, 1024, 768), QRect(1024, 0, 1024, 768)};
    std::unique_ptr<DummyXServer> m_server;
    std::unique_ptr<X11Probe> m_probe;
};

QTEST_GUILESS_MAIN(TestSaverWorkArea)
#include "tst_saver_workarea.moc"
