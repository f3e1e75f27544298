#include "kelvoraprocess.h"
#include "swaysession.h"

#include <QtTest>

#include <memory>

// The built program in a Wayland session: a headless sway with two outputs,
// a background and a bar that must never show while the saver runs, a
// keyboard and a mouse. Nothing tells the program to use Wayland but the
// session itself.
class TestWayland : public QObject
{
    Q_OBJECT

    // The program in the session.
    std::unique_ptr<KelvoraProcess> start(const QStringList &arguments, bool manualClose = false)
    {
        return startKelvora(m_session->environment(), arguments, manualClose);
    }

    bool allCovered()
    {
        for (const QString &output : m_session->outputNames())
            if (!m_session->covered(output))
                return false;
        return true;
    }

    bool desktopShowsEverywhere()
    {
        for (const QString &output : m_session->outputNames())
            if (!SwaySession::showsDesktop(m_session->grab(output)))
                return false;
        return true;
    }

    // A saver started with nothing else running, over every output.
    std::unique_ptr<KelvoraProcess> coveringSaver(bool manualClose = false)
    {
        auto saver = start({QStringLiteral("/s")}, manualClose);
        if (!saver)
            return nullptr;
        QElapsedTimer waited;
        waited.start();
        while (!allCovered() && waited.elapsed() < 10000)
            QTest::qWait(100);
        return allCovered() ? std::move(saver) : nullptr;
    }

    static bool endedWithZero(KelvoraProcess &program, int milliseconds = 3000)
    {
        // waitForFinished() is false for a process already seen to end.
        const bool ended = program.state() == QProcess::NotRunning || program.waitForFinished(milliseconds);
        return ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }

    static QString errorLines(KelvoraProcess &program)
    {
        return QString::fromLocal8Bit(program.readAllStandardError());
    }

private slots:
    void initTestCase()
    {
        if (const QString why = SwaySession::unavailableReason(); !why.isEmpty())
            QSKIP(qPrintable(why));
        m_session = std::make_unique<SwaySession>(QList<QSize>{{1024, 768}, {800, 600}});
        QVERIFY2(m_session->isRunning(), qPrintable(m_session->errorString()));
        QCOMPARE(m_session->outputNames(), (QStringList{"HEADLESS-1", "HEADLESS-2"}));
    }

    // Both outputs covered whole, the bar too, by moving logos; the saver is
    // no window of the tree (it lies above it); it says nothing on stderr;
    // the desktop shows again once a key ends it.
    void coversEveryOutputAbovePanels()
    {
        auto saver = coveringSaver();
        QVERIFY2(saver, "the saver did not cover both outputs whole");
        for (const QString &output : m_session->outputNames()) {
            const QImage first = m_session->grab(output);
            QTest::qWait(300);
            const QImage later = m_session->grab(output);
            QVERIFY2(first != later, qPrintable(output + " shows no moving logos"));
            QVERIFY2(first.convertToFormat(QImage::Format_Grayscale8) != QImage(first.size(), QImage::Format_Grayscale8),
                     "an output is plain");
        }
        QVERIFY(!m_session->viewPids().contains(saver->processId()));
        // Where llvmpipe draws, on one thread for outputs this size, as on X11.
        if (const int threads = saver->rasterizerThreads())
            QCOMPARE(threads, 1);

        QVERIFY(m_session->pressKey());
        QVERIFY2(endedWithZero(*saver), "a key did not end the saver");
        QCOMPARE(errorLines(*saver), QString());
        QTRY_VERIFY_WITH_TIMEOUT(desktopShowsEverywhere(), 5000);
    }

    // Every time: which window has the keyboard is not left to chance, nor
    // to the window that had it before the saver came.
    void aKeyEndsItEveryTime_data()
    {
        QTest::addColumn<bool>("dialogFirst");
        for (int round = 1; round <= 4; ++round)
            QTest::addRow("alone, round %d", round) << false;
        for (int round = 1; round <= 2; ++round)
            QTest::addRow("over the settings dialog, round %d", round) << true;
    }
    void aKeyEndsItEveryTime()
    {
        QFETCH(bool, dialogFirst);
        std::unique_ptr<KelvoraProcess> dialog;
        if (dialogFirst) {
            dialog = start({});
            QVERIFY(dialog);
            QTRY_VERIFY_WITH_TIMEOUT(m_session->viewPids().contains(dialog->processId()), 10000);
            QTest::qWait(300);
        }
        auto saver = coveringSaver();
        QVERIFY2(saver, "the saver did not cover both outputs whole");
        QVERIFY(m_session->pressKey());
        QVERIFY2(endedWithZero(*saver), "a key did not end the saver");
        if (dialog) {
            QCOMPARE(dialog->state(), QProcess::Running);
            dialog->terminate();
            QVERIFY(endedWithZero(*dialog));
        }
    }

    // The pointer: 11 moves are tolerated and the 12th ends it; a click ends
    // it at once.
    void pointerEndsIt_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("the 12th move") << false;
        QTest::newRow("a click") << true;
    }
    void pointerEndsIt()
    {
        QFETCH(bool, click);
        QVERIFY(m_session->pointerInto(QStringLiteral("HEADLESS-2")));
        auto saver = coveringSaver();
        QVERIFY2(saver, "the saver did not cover both outputs whole");
        QTest::qWait(300);
        if (click) {
            QVERIFY(m_session->pointer(QStringLiteral("click")));
        } else {
            for (int move = 0; move < 11; ++move) {
                QVERIFY(m_session->pointer(QStringLiteral("move 2 1")));
                QTest::qWait(40);
            }
            QTest::qWait(1000);
            QVERIFY2(saver->state() == QProcess::Running, "11 moves ended the saver");
            QVERIFY(m_session->pointer(QStringLiteral("move 2 1")));
        }
        QVERIFY2(endedWithZero(*saver), "the saver did not end");
    }

    // With manual close, keys, clicks and moves leave it running, and
    // SIGTERM ends it with 0.
    void manualCloseEndsOnlyOnTermination()
    {
        QVERIFY(m_session->pointerInto(QStringLiteral("HEADLESS-1")));
        auto saver = coveringSaver(true);
        QVERIFY2(saver, "the saver did not cover both outputs whole");
        QVERIFY(m_session->pressKey());
        QVERIFY(m_session->pointer(QStringLiteral("click")));
        for (int move = 0; move < 20; ++move)
            QVERIFY(m_session->pointer(QStringLiteral("move 3 -2")));
        QVERIFY(m_session->pressKey());
        QTest::qWait(1000);
        QCOMPARE(saver->state(), QProcess::Running);
        QVERIFY(allCovered());

        saver->terminate();
        QVERIFY2(endedWithZero(*saver), "SIGTERM did not end the saver with 0");
        QCOMPARE(errorLines(*saver), QString());
    }

    // The settings dialog is a window of the session, and its live preview
    // draws in it.
    void settingsDialogAndItsPreview()
    {
        auto dialog = start({});
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(m_session->viewPids().contains(dialog->processId()), 10000);
        QTest::qWait(500);
        const QString output = QStringLiteral("HEADLESS-1");
        const QImage first = m_session->grab(output);
        QTest::qWait(300);
        QVERIFY2(m_session->grab(output) != first, "the preview does not move");
        dialog->terminate();
        QVERIFY(endedWithZero(*dialog));
        QCOMPARE(errorLines(*dialog), QString());
    }

    // swayidle starts it once the seat is idle; a key ends it and the
    // desktop shows again.
    void startedOnIdle()
    {
        QTemporaryDir configHome;
        QProcess idle;
        QProcessEnvironment environment = m_session->environment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
        idle.setProcessEnvironment(environment);
        idle.start(QStringLiteral("swayidle"),
                   {QStringLiteral("-w"), QStringLiteral("timeout"), QStringLiteral("3"),
                    QStringLiteral("'" KELVORA_BINARY "' /s")});
        QVERIFY(idle.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(allCovered(), 10000);
        QVERIFY(m_session->pressKey());
        QTRY_VERIFY_WITH_TIMEOUT(desktopShowsEverywhere(), 1500);
        // Before the seat is idle again, which would start a saver that
        // outlives the daemon.
        idle.kill();
        idle.waitForFinished();
    }

    // Without OpenGL every output is covered in black, with one line saying
    // why, and a key ends it.
    void blackWithoutOpenGL()
    {
        auto saver = std::make_unique<KelvoraProcess>([this] {
            QProcessEnvironment environment = m_session->environment();
            environment.insert(QStringLiteral("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"), QStringLiteral("none"));
            return environment;
        }());
        saver->setProcessChannelMode(QProcess::SeparateChannels);
        QVERIFY(saver->startWith({QStringLiteral("/s")}));
        QTRY_VERIFY_WITH_TIMEOUT(allCovered(), 10000);
        QVERIFY(m_session->pressKey());
        QVERIFY2(endedWithZero(*saver), "a key did not end the saver");
        QVERIFY2(errorLines(*saver).contains(
                     "Kelvora: OpenGL is not available (no OpenGL context could be made): the saver shows a black "
                     "screen\n"),
                 "no line said why the saver is black");
    }

    // Last, as the session keeps the output it adds (sway 1.7 cannot take
    // a headless output away again): an output added while the saver runs
    // is covered too, and a key still ends it.
    void followsAnAddedOutput()
    {
        auto saver = coveringSaver();
        QVERIFY2(saver, "the saver did not cover both outputs whole");
        const QString added = m_session->addOutput(QSize(640, 480));
        QVERIFY2(!added.isEmpty(), "sway added no output");
        QTRY_VERIFY_WITH_TIMEOUT(m_session->covered(added), 10000);
        QVERIFY(allCovered());
        QVERIFY(m_session->pressKey());
        QVERIFY2(endedWithZero(*saver), "a key did not end the saver");
        QCOMPARE(errorLines(*saver), QString());
    }

private:
    std::unique_ptr<SwaySession> m_session;
};

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
