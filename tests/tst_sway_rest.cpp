#include "relayedsaver.h"
#include "swaysession.h"

#include <QtTest>

#include <memory>

// On sway, which tells each output's power through wlroots' protocol: the
// saver rests the flight of an output that is off while the others go on,
// rests whole, its CPU at idle, once every output is off, and draws again
// when an output is on; it asks once a second and lets go at once, so that
// other programs can turn the outputs off. The saver's protocol trace tells
// what it drew where. sway here cannot turn its headless outputs off: the
// relay tells the saver (see relayedsaver.h).
class TestSwayRest : public QObject
{
    Q_OBJECT

    // Frames on each output over a while, once the saver has asked for the
    // outputs' power again (once a second) and what was under way is done.
    static QList<int> framesOver(RelayedSaver &saver, const QStringList &outputs, int milliseconds)
    {
        QTest::qWait(1500);
        QList<int> before;
        for (const QString &output : outputs)
            before << saver.framesOn(output);
        QTest::qWait(milliseconds);
        QList<int> drawn;
        for (int i = 0; i < outputs.size(); ++i)
            drawn << saver.framesOn(outputs.at(i)) - before.at(i);
        return drawn;
    }

    static bool drawsOnAll(RelayedSaver &saver, const QStringList &outputs)
    {
        for (const QString &output : outputs)
            if (saver.framesOn(output) < 40)
                return false;
        return true;
    }

private slots:
    void initTestCase()
    {
        if (const QString why = SwaySession::unavailableReason(); !why.isEmpty())
            QSKIP(qPrintable(why));
        m_session = std::make_unique<SwaySession>(QList<QSize>{{640, 480}, {640, 480}});
        QVERIFY2(m_session->isRunning(), qPrintable(m_session->errorString()));
        m_outputs = m_session->outputNames();
        QCOMPARE(m_outputs.size(), 2);
    }

    void restsOutputByOutput()
    {
        RelayedSaver saver(*m_session);
        QTRY_VERIFY_WITH_TIMEOUT(drawsOnAll(saver, m_outputs), 20000);
        const qint64 drawingFrom = saver.cpuNanoseconds();
        QTest::qWait(2000);
        const qint64 drawing = saver.cpuNanoseconds() - drawingFrom;

        // One output off: its flight rests, the other's goes on.
        QVERIFY(saver.setPower(m_outputs.at(0), false));
        QList<int> drawn = framesOver(saver, m_outputs, 1500);
        QCOMPARE(drawn.at(0), 0);
        QVERIFY2(drawn.at(1) > 20, qPrintable(QString("%1 frames on the output still on").arg(drawn.at(1))));

        // Both off: nothing drawn, and the process sleeps.
        QVERIFY(saver.setPower(m_outputs.at(1), false));
        // Past what the last frames set going: the next logo, decoded ahead.
        QTest::qWait(1500);
        const qint64 restFrom = saver.cpuNanoseconds();
        drawn = framesOver(saver, m_outputs, 2000);
        const qint64 resting = saver.cpuNanoseconds() - restFrom;
        QCOMPARE(drawn, (QList<int>{0, 0}));
        qInfo("CPU over 2 s: %lld µs resting, %lld drawing", resting / 1000, drawing / 1000);
        QVERIFY2(resting * 4 < drawing,
                 qPrintable(QString("%1 µs resting, %2 drawing").arg(resting / 1000).arg(drawing / 1000)));

        // On again: frames come on that output only.
        const int frames = saver.framesOn(m_outputs.at(1));
        QVERIFY(saver.setPower(m_outputs.at(1), true));
        QTRY_VERIFY_WITH_TIMEOUT(saver.framesOn(m_outputs.at(1)) > frames + 10, 5000);
        QCOMPARE(framesOver(saver, m_outputs, 500).at(0), 0);
    }

    // wlroots gives an output's power object to one client at a time: one
    // held would keep wlopm from turning the outputs off.
    void letsGoOfThePower()
    {
        RelayedSaver saver(*m_session);
        QTRY_VERIFY_WITH_TIMEOUT(drawsOnAll(saver, m_outputs), 20000);
        QTest::qWait(3000);
        const QString trace = saver.traceText();
        const int asked = trace.count(QStringLiteral(".get_output_power("));
        const int letGo = trace.count(QRegularExpression(QStringLiteral("zwlr_output_power_v1@\\d+\\.destroy\\(\\)")));
        QVERIFY2(asked >= 3 * m_outputs.size(), qPrintable(QString("asked %1 times in over 3 s").arg(asked)));
        QVERIFY2(letGo >= asked - m_outputs.size(), qPrintable(QString("asked %1 times, let go %2").arg(asked).arg(letGo)));
    }

    // Last, as the session keeps the output it adds: the saver asks for an
    // added output's power too, and rests its flight when it is off.
    void followsAnAddedOutput()
    {
        RelayedSaver saver(*m_session);
        QTRY_VERIFY_WITH_TIMEOUT(drawsOnAll(saver, m_outputs), 20000);
        const QString added = m_session->addOutput(QSize(640, 480));
        QVERIFY2(!added.isEmpty(), "sway added no output");
        const QStringList outputs = m_outputs + QStringList{added};
        QTRY_VERIFY_WITH_TIMEOUT(drawsOnAll(saver, outputs), 10000);
        QTRY_VERIFY(saver.askedPowerOf(added));

        QVERIFY(saver.setPower(added, false));
        const QList<int> drawn = framesOver(saver, outputs, 1500);
        QCOMPARE(drawn.at(2), 0);
        QVERIFY(drawn.at(0) > 20 && drawn.at(1) > 20);
    }

private:
    std::unique_ptr<SwaySession> m_session;
    QStringList m_outputs;
};

QTEST_GUILESS_MAIN(TestSwayRest)
#include "tst_sway_rest.moc"
