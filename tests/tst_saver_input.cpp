#include "kelvoraprocess.h"
#include "scenefixture.h"
#include "x11probe.h"

#include <QSettings>
#include <QtTest>

// The running saver against real input through the X server (XTest), a real
// window-manager close request and the pointer the server draws over it.

enum class Input { Key, Click, Move };
Q_DECLARE_METATYPE(Input)

// The saver started with ManualClose stored as given.
static bool startSaver(KelvoraProcess &saver, bool manualClose)
{
    QSettings stored(saver.configFile(), QSettings::IniFormat);
    stored.setValue(QStringLiteral("ManualClose"), manualClose);
    stored.sync();
    return stored.status() == QSettings::NoError && saver.startWith({QStringLiteral("/s")});
}

static void give(const X11Probe &probe, unsigned long window, Input input)
{
    switch (input) {
    case Input::Key:
        probe.pressKeyIn(window);
        break;
    case Input::Click:
        probe.clickIn(window);
        break;
    case Input::Move:
        // Well over the saver's tolerance of a few moves, even if a busy
        // toolkit merges some of them.
        probe.movePointerInto(window, 60);
        break;
    }
}

class TestSaverInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_probe.isConnected()); }

    // Without manual close, each kind of input ends the saver: the input
    // that the manual-close rows give does reach it.
    void inputEnds_data()
    {
        QTest::addColumn<Input>("input");
        QTest::newRow("key") << Input::Key;
        QTest::newRow("click") << Input::Click;
        QTest::newRow("pointer moved") << Input::Move;
    }
    void inputEnds()
    {
        QFETCH(Input, input);
        KelvoraProcess saver;
        QVERIFY(startSaver(saver, false));
        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = m_probe.windowsOfProcess(saver.processId())).size(), 1, 10000);
        // Input before the window takes it would prove nothing.
        QTest::qWait(500);

        give(m_probe, windows.first(), input);
        // Moves that arrive while the saver draws are merged into one; go on
        // moving for a while.
        for (int round = 0; input == Input::Move && round < 10 && !saver.waitForFinished(100); ++round)
            give(m_probe, windows.first(), input);
        // waitForFinished() is false for a process already seen to end.
        QVERIFY2(saver.state() == QProcess::NotRunning || saver.waitForFinished(3000), "the saver did not end");
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.exitCode(), 0);
    }

    // With manual close, keys, clicks and pointer moves leave it running;
    // the window manager's close request (WM_DELETE_WINDOW) ends it with 0.
    void manualCloseEndsOnlyOnACloseRequest()
    {
        KelvoraProcess saver;
        QVERIFY(startSaver(saver, true));
        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = m_probe.windowsOfProcess(saver.processId())).size(), 1, 10000);
        const unsigned long window = windows.first();
        QTest::qWait(500);

        for (Input input : {Input::Key, Input::Click, Input::Move, Input::Key, Input::Click})
            give(m_probe, window, input);
        QTest::qWait(1500);
        QCOMPARE(saver.state(), QProcess::Running);
        QCOMPARE(m_probe.windowsOfProcess(saver.processId()), windows);

        m_probe.sendCloseRequest(window);
        QVERIFY2(saver.waitForFinished(3000), "the close request did not end the saver");
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.exitCode(), 0);
    }

    // The server draws no pointer over the running saver's window, while
    // over a plain window of the test's own it draws a visible one.
    void hidesThePointer()
    {
        const unsigned long plain = m_probe.createHostWindow(QSize(200, 200));
        m_probe.movePointerInto(plain);
        QImage cursor = m_probe.cursorImage();
        QVERIFY2(!cursor.isNull(), "the X server has no XFixes");
        QVERIFY2(!isTransparent(cursor), "the pointer over a plain window is already blank");
        m_probe.destroyWindow(plain);

        KelvoraProcess saver;
        QVERIFY(startSaver(saver, true));
        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = m_probe.windowsOfProcess(saver.processId())).size(), 1, 10000);
        m_probe.movePointerInto(windows.first(), 5);
        QTRY_VERIFY_WITH_TIMEOUT(isTransparent(cursor = m_probe.cursorImage()), 5000);
        QVERIFY(!cursor.isNull());
        qInfo("the pointer over the saver is a transparent %dx%d image", cursor.width(), cursor.height());
        QCOMPARE(saver.state(), QProcess::Running);

        m_probe.sendCloseRequest(windows.first());
        QVERIFY(saver.waitForFinished(3000));
        QCOMPARE(saver.exitCode(), 0);
    }

private:
    X11Probe m_probe;
};

QTEST_GUILESS_MAIN(TestSaverInput)
#include "tst_saver_input.moc"
