#include "kelvoratest.h"
#include "tracedsaver.h"

// On GNOME's mutter, the saver rests while mutter has its monitors off and
// draws again once they are on.
class TestMutterRest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString why = MutterSession::unavailableReason();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void restsWhileTheMonitorsAreOff()
    {
        const MutterSession mutter({QSize(640, 480)});
        QVERIFY2(mutter.isRunning(), qPrintable(mutter.errorString()));
        TracedSaver saver(mutter);
        QTRY_VERIFY_WITH_TIMEOUT(saver.commits() > 40, 20000);

        const qint64 drawingFrom = saver.cpuNanoseconds();
        QTest::qWait(2000);
        const qint64 drawing = saver.cpuNanoseconds() - drawingFrom;

        QVERIFY(mutter.setPowerSaveMode(3));
        // The saver hears of it at once; a frame under way may still be committed.
        QTest::qWait(500);
        const int commitsAtRest = saver.commits();
        const qint64 restFrom = saver.cpuNanoseconds();
        QTest::qWait(2000);
        QCOMPARE(saver.commits(), commitsAtRest);
        const qint64 resting = saver.cpuNanoseconds() - restFrom;
        qInfo("CPU over 2 s: %lld µs drawing, %lld resting", drawing / 1000, resting / 1000);
        QVERIFY2(resting * 4 < drawing,
                 qPrintable(QString("%1 µs resting, %2 drawing").arg(resting / 1000).arg(drawing / 1000)));

        QVERIFY(mutter.setPowerSaveMode(0));
        QTRY_VERIFY_WITH_TIMEOUT(saver.commits() > commitsAtRest + 10, 5000);
    }
};

KELVORA_TEST_MAIN(TestMutterRest)
#include "tst_mutter_rest.moc"
