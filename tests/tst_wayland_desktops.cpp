#include "kelvoraprocess.h"
#include "muttersession.h"
#include "waylandtrace.h"
#include "westonsession.h"

#include <QtTest>

#include <functional>
#include <memory>

// The built program on the Wayland desktops beside sway: GNOME's mutter,
// headless with two virtual monitors, and weston with one output. Neither
// offers the layer shell: the saver is a full-screen window on each output.
// Nothing tells the program to use Wayland but the session. The program's
// protocol trace tells what it drew where; weston also shows its output.
// Neither headless seat takes keys or a pointer from outside: what input
// does to the saver is checked on sway and X11.
class TestWaylandDesktops : public QObject
{
    Q_OBJECT

    CompositorSession *session(const QString &compositor)
    {
        if (compositor == QLatin1String("mutter"))
            return m_mutter.get();
        return m_weston.get();
    }

    // The session of the row, or a skip saying why there is none.
    CompositorSession *sessionOrSkip(const QString &compositor)
    {
        CompositorSession *running = session(compositor);
        if (!running) {
            const QString why = compositor == QLatin1String("mutter") ? MutterSession::unavailableReason()
                                                                      : WestonSession::unavailableReason();
            QTest::qSkip(qPrintable(why), __FILE__, __LINE__);
        }
        return running;
    }

    // The program in the session, tracing its protocol on stderr.
    static std::unique_ptr<KelvoraProcess> start(CompositorSession &session, const QStringList &arguments,
                                                 bool manualClose = false)
    {
        QProcessEnvironment environment = session.environment();
        environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        return startKelvora(environment, arguments, manualClose);
    }

    // Reads the program's trace on until `shows` holds for it, for 15 s at
    // most: a compositor under load may hold back its first frame callbacks
    // for seconds.
    static bool traceShows(KelvoraProcess &program, QByteArray *log,
                           const std::function<bool(const WaylandTrace &)> &shows)
    {
        QElapsedTimer waited;
        waited.start();
        do {
            QTest::qWait(500);
            *log += program.readAllStandardError();
        } while (!shows(WaylandTrace(*log)) && waited.elapsed() < 15000);
        return shows(WaylandTrace(*log));
    }

    // SIGTERM, then the rest of its trace; whether it ended with 0.
    static bool terminated(KelvoraProcess &program, QByteArray *log)
    {
        program.terminate();
        const bool ended = program.waitForFinished(5000);
        *log += program.readAllStandardError();
        return ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }

    // The surfaces asking to fill the output.
    static QList<WaylandTrace::Surface> filling(const WaylandTrace &trace, quint32 output)
    {
        QList<WaylandTrace::Surface> found;
        for (const WaylandTrace::Surface &surface : trace.surfaces())
            if (surface.fullscreenOutput == output)
                found << surface;
        return found;
    }

    // Each output has one surface of its size filling it, which has drawn
    // a good many frames.
    static bool fillsEveryOutput(const WaylandTrace &trace)
    {
        const QMap<quint32, WaylandTrace::Output> outputs = trace.outputs();
        for (auto output = outputs.cbegin(); output != outputs.cend(); ++output) {
            const QList<WaylandTrace::Surface> surfaces = filling(trace, output.key());
            if (surfaces.size() != 1 || surfaces.first().bufferSize != output->size
                || surfaces.first().frames.size() < 40)
                return false;
        }
        return !outputs.isEmpty();
    }

    // The dialog's preview, a subsurface, has drawn a good many frames.
    static bool previewDraws(const WaylandTrace &trace)
    {
        for (const WaylandTrace::Surface &surface : trace.surfaces())
            if (surface.subsurface && surface.frames.size() >= 40)
                return true;
        return false;
    }

    static void addCompositors()
    {
        QTest::addColumn<QString>("compositor");
        QTest::newRow("mutter") << QStringLiteral("mutter");
        QTest::newRow("weston") << QStringLiteral("weston");
    }

    // Asks again until `holds` does, for `milliseconds` of the clock: QTRY
    // counts its steps as 50 ms each, and a screenshot takes longer.
    static bool within(int milliseconds, const std::function<bool()> &holds)
    {
        QElapsedTimer waited;
        waited.start();
        while (!holds()) {
            if (waited.elapsed() > milliseconds)
                return false;
            QTest::qWait(100);
        }
        return true;
    }

    // Whether two grabs of weston's output a little apart differ.
    bool westonMoves()
    {
        const QImage first = m_weston->grab();
        QTest::qWait(300);
        return !first.isNull() && m_weston->grab() != first;
    }

private slots:
    void initTestCase()
    {
        if (MutterSession::unavailableReason().isEmpty()) {
            m_mutter = std::make_unique<MutterSession>(QList<QSize>{{1024, 768}, {800, 600}});
            QVERIFY2(m_mutter->isRunning(), qPrintable(m_mutter->errorString()));
        }
        if (WestonSession::unavailableReason().isEmpty()) {
            m_weston = std::make_unique<WestonSession>(QSize(1024, 768));
            QVERIFY2(m_weston->isRunning(), qPrintable(m_weston->errorString()));
        }
    }

    // One full-screen surface on each output, at the output's size, drawing
    // frames; on weston nothing of the desktop shows and the logos move.
    // SIGTERM ends it with 0 and stderr holds nothing but the trace, with
    // ManualClose too.
    void saverFillsEveryOutput_data()
    {
        QTest::addColumn<QString>("compositor");
        QTest::addColumn<bool>("manualClose");
        QTest::addColumn<QStringList>("outputNames");
        const QStringList mutterOutputs{QStringLiteral("Meta-0"), QStringLiteral("Meta-1")};
        const QStringList westonOutputs{QStringLiteral("headless")};
        QTest::newRow("mutter") << QStringLiteral("mutter") << false << mutterOutputs;
        QTest::newRow("mutter, manual close") << QStringLiteral("mutter") << true << mutterOutputs;
        QTest::newRow("weston") << QStringLiteral("weston") << false << westonOutputs;
        QTest::newRow("weston, manual close") << QStringLiteral("weston") << true << westonOutputs;
    }
    void saverFillsEveryOutput()
    {
        QFETCH(QString, compositor);
        QFETCH(bool, manualClose);
        QFETCH(QStringList, outputNames);
        CompositorSession *running = sessionOrSkip(compositor);
        if (!running)
            return;
        auto saver = start(*running, {QStringLiteral("/s")}, manualClose);
        QVERIFY(saver);
        if (compositor == QLatin1String("weston")) {
            QVERIFY2(within(10000, [this] { return !CompositorSession::showsDesktop(m_weston->grab()); }),
                     "the desktop shows");
            QVERIFY2(westonMoves(), "the output shows no moving logos");
        }
        QByteArray log;
        QVERIFY2(traceShows(*saver, &log, fillsEveryOutput), "the saver did not draw on every output");
        QCOMPARE(saver->state(), QProcess::Running);
        QVERIFY2(terminated(*saver, &log), "SIGTERM did not end the saver with 0");

        const WaylandTrace trace(log);
        QVERIFY2(trace.otherLines().isEmpty(), qPrintable(trace.otherLines().join(QLatin1Char('\n'))));
        QStringList named;
        const QMap<quint32, WaylandTrace::Output> outputs = trace.outputs();
        for (auto output = outputs.cbegin(); output != outputs.cend(); ++output) {
            named << output->name;
            const WaylandTrace::Surface surface = filling(trace, output.key()).value(0);
            qInfo("%s: %d frames, %.1f frames/s over the last 2 s", qPrintable(output->name),
                  int(surface.frames.size()), WaylandTrace::frameRate(surface, 2000));
        }
        named.sort();
        QCOMPARE(named, outputNames);
    }

    // The settings dialog is a window of the session, and its live preview
    // (a subsurface of it) draws, though neither compositor is asked to
    // activate it and weston never does.
    void settingsDialogAndItsPreview_data() { addCompositors(); }
    void settingsDialogAndItsPreview()
    {
        QFETCH(QString, compositor);
        CompositorSession *running = sessionOrSkip(compositor);
        if (!running)
            return;
        auto dialog = start(*running, {});
        QVERIFY(dialog);
        QByteArray log;
        QVERIFY2(traceShows(*dialog, &log, previewDraws), "the preview did not draw");
        // Once the dialog stands, only its preview moves.
        if (compositor == QLatin1String("weston"))
            QVERIFY2(westonMoves(), "the output shows no moving preview");
        QVERIFY2(terminated(*dialog, &log), "SIGTERM did not end the dialog with 0");

        const WaylandTrace trace(log);
        QVERIFY2(trace.otherLines().isEmpty(), qPrintable(trace.otherLines().join(QLatin1Char('\n'))));
        QStringList titles;
        for (const WaylandTrace::Surface &surface : trace.surfaces()) {
            titles << surface.title;
            if (surface.subsurface && !surface.frames.isEmpty())
                qInfo("the preview, %dx%d: %d frames, %.1f frames/s over the last 2 s", surface.bufferSize.width(),
                      surface.bufferSize.height(), int(surface.frames.size()), WaylandTrace::frameRate(surface, 2000));
        }
        QVERIFY(titles.contains(QStringLiteral("Settings")));
    }

    void keysAndPointer_data() { addCompositors(); }
    void keysAndPointer()
    {
        QFETCH(QString, compositor);
        QSKIP(qPrintable(compositor
                         + QStringLiteral("'s headless seat takes no keys or pointer from outside (it offers no "
                                          "virtual keyboard or pointer): keys, clicks and moves, and ManualClose "
                                          "ignoring them, are checked on sway and X11")));
    }

private:
    std::unique_ptr<MutterSession> m_mutter;
    std::unique_ptr<WestonSession> m_weston;
};

QTEST_GUILESS_MAIN(TestWaylandDesktops)
#include "tst_wayland_desktops.moc"
