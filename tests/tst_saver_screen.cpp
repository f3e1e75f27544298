#include "kelvoraprocess.h"
#include "scenefixture.h"
#include "x11probe.h"

#include <QScreen>
#include <QtTest>

// The built saver on the test's X server: logos on screen, and moving.
class TestSaverScreen : public QObject
{
    Q_OBJECT

private slots:
    void showsMovingLogos()
    {
        KelvoraProcess saver;
        QVERIFY(saver.startWith({"/s"}));

        X11Probe probe;
        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = probe.windowsOfProcess(saver.processId())).size(), 1, 10000);
        QTest::qWait(1500);
        const QImage first = probe.grab(windows.first());
        QTest::qWait(1000);
        const QImage second = probe.grab(windows.first());
        first.save(QDir::temp().filePath("kelvora-saver.png"));

        QCOMPARE(first.size(), QGuiApplication::primaryScreen()->geometry().size());
        QVERIFY2(litPixels(first) > 1000, qPrintable(QString::number(litPixels(first))));
        QVERIFY(first != second);

        probe.pressKeyIn(windows.first());
        QVERIFY(saver.waitForFinished(3000));
        QCOMPARE(saver.exitCode(), 0);
    }
};

QTEST_MAIN(TestSaverScreen)
#include "tst_saver_screen.moc"
