#include "kelvoraprocess.h"
#include "x11probe.h"

#include <QtTest>

// Every top-level window of the built program carries the icon the package
// installs, for task bars and Alt+Tab (_NET_WM_ICON).
class TestWindowIcon : public QObject
{
    Q_OBJECT

    // One connection for the whole run: the server resets when its last
    // client leaves, and refuses connections while it does.
    X11Probe m_probe;

private slots:
    void initTestCase() { QVERIFY(m_probe.isConnected()); }

    void everyWindowCarriesIt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("settings dialog") << QStringList();
        QTest::newRow("saver") << QStringList{"/s"};
    }
    void everyWindowCarriesIt()
    {
        QFETCH(QStringList, arguments);
        const QImage expected = QImage(KELVORA_SOURCE_DIR "/resources/icon/kelvora.png")
                                    .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!expected.isNull());
        KelvoraProcess program;
        QVERIFY(program.startWith(arguments));

        QList<unsigned long> windows;
        QTRY_VERIFY_WITH_TIMEOUT(!(windows = m_probe.windowsOfProcess(program.processId())).isEmpty(), 15000);
        for (unsigned long window : windows)
            QCOMPARE(m_probe.icon(window), expected);

        m_probe.sendCloseRequest(windows.first());
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
