/*
 * Runs the program as a preview inside another program's window and watches it from outside
 * through an X11 connection. Two tables check the plain functions for reading the window id and
 * placing the preview; the other tests start a process, straight or through the xscreensaver
 * wrapper. They look at the child window it makes in the host, at its output and exit code, and at
 * how soon it ends. A preview that runs must end with 0 soon after its host goes, and one that
 * cannot start must end with 1 and a reason. Most of the time limits are shared constants.
 */
#include "kelvoratest.h"
#include "noopengl.h"
#include "qtpreview.h"
#include "x11probe.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QThread>

// Of fewer pixels than a usual screen, so the preview is expected to fill it.
static const QSize hostSize(152, 112);
// The preview notices its host is gone on its next frame, some tens of
// milliseconds; a check once a second would miss this bound.
static const int endAfterHostMs = 500;
// A handle that can name no window is refused at once; waiting for it the
// 3 seconds a late host gets would miss this bound.
static const int refuseAtOnceMs = 1500;
#ifdef __SANITIZE_ADDRESS__
// The leak check at exit adds most of a second after the program is done.
static const int exitAfterHostMs = 5000;
#else
// In an ordinary build the process must be gone within the same time in which it lets go of the
// display.
static const int exitAfterHostMs = endAfterHostMs;
#endif
// A window that does not exist is waited for 3 seconds.
static const int refuseAfterWaitMs = 15000;

static QString wrapperPath()
{
    // The wrapper is expected in the same folder as the program.
    return QFileInfo(KELVORA_BINARY).dir().filePath("kelvora-xscreensaver");
}

static QString hex(unsigned long window)
{
    return "0x" + QString::number(window, 16);
}

// The preview as the screen-saver host starts it: straight with the decimal
// id, or through the xscreensaver wrapper with the id in hex.
static void startPreview(QProcess &process, unsigned long host, bool throughWrapper)
{
    if (throughWrapper) {
        // The variable goes into a copy of the environment, so it reaches the child and leaves the
        // test's own environment alone.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XSCREENSAVER_WINDOW", hex(host));
        process.setProcessEnvironment(environment);
        process.start(wrapperPath(), QStringList());
    } else {
        // The program takes the id in decimal only; "0x10" is refused, as the tables below show.
        process.start(KELVORA_BINARY, {"/p", QString::number(host)});
    }
}

// Destroys the host of a running preview whose window is `window`, and
// checks that the preview lets go of the display within endAfterHostMs (its
// connection's client-leader window goes) and exits with 0.
static void destroyHostAndCheckEnd(const X11Probe &probe, unsigned long host, unsigned long window,
                                   QProcess &preview)
{
    // Asked for while the preview's window still exists: it goes down with its host, and the
    // leader could not be looked up from it afterwards.
    const unsigned long leader = probe.clientLeader(window);
    QVERIFY2(probe.exists(leader), "the preview's window names no client leader");
    // Started only once the request to destroy the host has been made, so the time counted is the
    // preview's own.
    QElapsedTimer sinceHostWent;
    probe.destroyWindow(host);
    sinceHostWent.start();
    // Waits up to the longer limit although the shorter one decides below. In a build with the
    // address sanitizer a late preview is thus reported with its real time, for instance 800 ms,
    // and not just as too late.
    while (probe.exists(leader) && sinceHostWent.elapsed() < exitAfterHostMs)
        QThread::msleep(5);
    const qint64 letGo = sinceHostWent.elapsed();
    qInfo("let go of the display %lld ms after its host", letGo);
    // A failed check returns from this helper only, not from the test that called it. The tests
    // call it as their last step, so nothing runs on after a failure.
    QVERIFY2(letGo < endAfterHostMs, "the preview held the display 500 ms after its host went");
    // A negative time would wait for ever.
    const int left = qMax(1, exitAfterHostMs - int(sinceHostWent.elapsed()));
    QVERIFY2(preview.waitForFinished(left), "the preview let go of the display but did not end");
    qInfo("ended %lld ms after its host", sinceHostWent.elapsed());
    // A crash would also let go of the display in time, so the way the process ended is checked as
    // well as its code.
    QCOMPARE(preview.exitStatus(), QProcess::NormalExit);
    QCOMPARE(preview.exitCode(), 0);
}

static bool isBlack(const QImage &image)
{
    // One pixel with a grey value above 0 is enough. qGray weighs the channels and rounds down, so
    // (1, 1, 1) counts as drawn while (2, 0, 0) still counts as black. An image without pixels is
    // black too, so a caller that waits goes on waiting.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 0)
                return false;
    return true;
}

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs none of the tests when this fails, so they can rely on the connection to the X
    // server.
    void initTestCase() { QVERIFY(m_probe.isConnected()); }

    void hostWindowFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("window");
        QTest::newRow("decimal") << "1234" << quint64(1234);
        // Window ids have 32 bits, but unsigned long may have 64. Read as a signed 32-bit number,
        // this value would turn into -1 and fill the upper half with ones.
        QTest::newRow("largest 32-bit value, not sign-extended") << "4294967295" << quint64(4294967295u);
        // 0 stands for no window, so it serves as the answer for text that is not an id.
        QTest::newRow("one past 32 bits") << "4294967296" << quint64(0);
        QTest::newRow("letters") << "abc" << quint64(0);
        QTest::newRow("hexadecimal") << "0x10" << quint64(0);
        QTest::newRow("empty") << "" << quint64(0);
    }
    void hostWindowFromText()
    {
        QFETCH(QString, text);
        QFETCH(quint64, window);
        // The leading :: reaches the function, as the slot has the same name. The cast gives both
        // sides one type, which QCOMPARE requires; unsigned long and quint64 are different types
        // even where both have 64 bits.
        QCOMPARE(quint64(::hostWindowFromText(text)), window);
    }

    void previewPlacement_data()
    {
        QTest::addColumn<QSize>("host");
        QTest::addColumn<qint64>("maxPixels");
        QTest::addColumn<QRect>("placement");
        // 1,310,720 pixels. What counts is the number of pixels and not the sides, so the strip of
        // 8000 x 100 = 800,000 keeps its full size.
        const qint64 screen = 1280 * 1024;
        QTest::newRow("the usual small host") << QSize(152, 112) << screen << QRect(0, 0, 152, 112);
        QTest::newRow("as large as the screen") << QSize(1280, 1024) << screen << QRect(0, 0, 1280, 1024);
        QTest::newRow("a long strip of fewer pixels") << QSize(8000, 100) << screen << QRect(0, 0, 8000, 100);
        // Both sides shrink by the square root of 1,310,720 / 64,000,000, about 0.1431, rounded
        // down: 8000 becomes 1144. The rest is split evenly, (8000 - 1144) / 2 = 3428.
        QTest::newRow("8000 x 8000") << QSize(8000, 8000) << screen << QRect(3428, 3428, 1144, 1144);
        // The shape of the host is kept: the factor is about 0.0954, which makes 1526 x 858, set
        // in by (16000 - 1526) / 2 = 7237 and (9000 - 858) / 2 = 4071.
        QTest::newRow("16000 x 9000") << QSize(16000, 9000) << screen << QRect(7237, 4071, 1526, 858);
        // A limit of 0 means that there is none, not that nothing may be drawn.
        QTest::newRow("no screen known") << QSize(8000, 8000) << qint64(0) << QRect(0, 0, 8000, 8000);
    }
    void previewPlacement()
    {
        QFETCH(QSize, host);
        QFETCH(qint64, maxPixels);
        QFETCH(QRect, placement);
        QCOMPARE(::previewPlacement(host, maxPixels), placement);
        QVERIFY(qint64(placement.width()) * placement.height() <= qMax(maxPixels, qint64(host.width()) * host.height()));
    }

    // A host larger than any screen: the preview takes the middle of it, of
    // no more pixels than the screen.
    void aHostLargerThanAnyScreenGetsAScreensWorth()
    {
        const QSize hugeHost(6000, 5000);
        const unsigned long host = m_probe.createHostWindow(hugeHost);
        QProcess preview;
        preview.setProcessChannelMode(QProcess::ForwardedChannels);
        startPreview(preview, host, false);
        QVERIFY(preview.waitForStarted());
        QList<unsigned long> children;
        // The preview makes its window some time after it starts, so the host's children are
        // fetched again until there is exactly one.
        QTRY_COMPARE_WITH_TIMEOUT((children = m_probe.children(host)).size(), 1, 10000);
        const QRect placement = m_probe.placement(children.first());
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QVERIFY(qint64(placement.width()) * placement.height() <= qint64(screen.width()) * screen.height());
        // Compares the middles, since the size itself depends on the screen the test runs on.
        QCOMPARE(placement.center(), QRect(QPoint(0, 0), hugeHost).center());
        QCOMPARE(preview.state(), QProcess::Running);
        destroyHostAndCheckEnd(m_probe, host, children.first(), preview);
    }

    void drawsInsideTheHostUntilItGoes_data()
    {
        QTest::addColumn<bool>("throughWrapper");
        QTest::newRow("decimal id on the command line") << false;
        QTest::newRow("xscreensaver wrapper, hex id") << true;
    }
    void drawsInsideTheHostUntilItGoes()
    {
        QFETCH(bool, throughWrapper);
        const unsigned long host = m_probe.createHostWindow(hostSize);
        QProcess preview;
        preview.setProcessChannelMode(QProcess::ForwardedChannels);
        // Through the wrapper, the process watched from here on is the one started as the wrapper,
        // so its exit code has to be the preview's.
        startPreview(preview, host, throughWrapper);
        QVERIFY(preview.waitForStarted());

        QList<unsigned long> children;
        QTRY_COMPARE_WITH_TIMEOUT((children = m_probe.children(host)).size(), 1, 10000);
        const unsigned long window = children.first();
        QCOMPARE(m_probe.placement(window), QRect(QPoint(0, 0), hostSize));
        // The window inside the host is not listed here, so an empty list means that the preview
        // opened none of its own beside it.
        QVERIFY(m_probe.windowsOfProcess(preview.processId()).isEmpty());
        // The window exists before its first frame, so the test waits until something other than
        // black shows.
        QTRY_VERIFY_WITH_TIMEOUT(!isBlack(m_probe.grab(host)), 10000);

        // A key press ends the full-screen saver, but input must not end a preview. The wait below
        // gives it time to react wrongly.
        m_probe.pressKeyIn(window);
        m_probe.clickIn(window);
        QTest::qWait(500);
        QCOMPARE(preview.state(), QProcess::Running);

        // Well within what a check once a second would take.
        destroyHostAndCheckEnd(m_probe, host, window, preview);
    }

    // Where no OpenGL context can be made the preview ends at once with 1
    // and one line, so the host can show a message of its own.
    void endsWithOneWithoutOpenGL()
    {
        const unsigned long host = m_probe.createHostWindow(hostSize);
        QProcess preview;
        // Only the environment of this one process is changed, so the other previews still find
        // OpenGL.
        preview.setProcessEnvironment(withoutOpenGL());
        preview.start(KELVORA_BINARY, {"/p", QString::number(host)});
        QVERIFY(preview.waitForStarted());
        // Twice the usual limit, 3000 ms, as the preview first has to try for a context.
        QVERIFY2(preview.waitForFinished(refuseAtOnceMs * 2), "the preview did not end");
        QCOMPARE(preview.exitStatus(), QProcess::NormalExit);
        QCOMPARE(preview.exitCode(), 1);
        // The helper picks out the lines that matter here; exactly one may remain, so the reason
        // is not printed twice.
        const QStringList lines = openGLAndOwnLines(preview.readAllStandardError());
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith("Kelvora: cannot draw the preview: OpenGL is not available ("),
                 qPrintable(lines.first()));
        // The host belongs to someone else and must outlive a preview that fails, or it could not
        // show a message.
        QVERIFY(m_probe.exists(host));
        m_probe.destroyWindow(host);
    }

    // A host still being set up when the preview starts.
    void waitsForALateHost()
    {
        // An id with no window behind it yet, which is what a preview sees when it starts before
        // its host is ready.
        const unsigned long host = m_probe.reserveWindowId();
        QProcess preview;
        preview.setProcessChannelMode(QProcess::ForwardedChannels);
        preview.start(KELVORA_BINARY, {"/p", QString::number(host)});
        QVERIFY(preview.waitForStarted());
        // One second is well within the three that a late host is given, so the preview must still
        // be waiting, and without a window of its own.
        QTest::qWait(1000);
        QCOMPARE(preview.state(), QProcess::Running);
        QVERIFY(m_probe.windowsOfProcess(preview.processId()).isEmpty());

        // Creates the window under the id the preview is already waiting for. From here on it must
        // behave as if the host had been there from the start.
        m_probe.createHostWindow(hostSize, host);
        QTRY_COMPARE_WITH_TIMEOUT(m_probe.children(host).size(), 1, 10000);
        QCOMPARE(m_probe.placement(m_probe.children(host).first()), QRect(QPoint(0, 0), hostSize));
        QTRY_VERIFY_WITH_TIMEOUT(!isBlack(m_probe.grab(host)), 10000);
        destroyHostAndCheckEnd(m_probe, host, m_probe.children(host).first(), preview);
    }

    // Each reason a preview cannot start has its own line, exit code 1 and
    // no window of its own.
    void refusesWithAReason_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("windowVariable");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("withinMs");
        // Creating a window and destroying it gives a well-formed id that names nothing. It comes
        // from the range of this test's own connection, so the server gives it to no other
        // program.
        const unsigned long gone = m_probe.createHostWindow(hostSize);
        m_probe.destroyWindow(gone);
        const QString goneId = QString::number(gone);
        // X11 lets an input-only window have no children that can be drawn in. The id is thus good
        // and the window exists, but the preview's own window cannot be made.
        const QString inputOnly = QString::number(m_probe.createInputOnlyWindow(hostSize));
        const QString noWindow = "Kelvora: no window with the id \"%1\" exists to draw the preview in";
        const QString notAnId = "Kelvora: \"%1\" is not a window id: /p takes the id as a decimal number "
                                "from 1 to 4294967295";
        const QString binary = KELVORA_BINARY;
        QTest::newRow("no id") << binary << QStringList{"/p"} << QString() << QString()
                               << "Kelvora: /p needs the decimal id of the window to draw the preview in"
                               << refuseAtOnceMs;
        // Each of these is rejected as text, before any window is looked for: 0 and -1 are below
        // the range, 4294967296 is one above it, and the others are not whole decimal numbers.
        for (const char *text : {"0", "abc", "0x10", "-1", "4294967296", "12.5"})
            QTest::newRow(qPrintable(QString("not an id: ") + text))
                << binary << QStringList{"/p", text} << QString() << QString() << notAnId.arg(QString(text))
                << refuseAtOnceMs;
        // Printed as it stands, the escape sequence would clear the terminal and the line break
        // would split the message, so both must come out as visible text.
        QTest::newRow("not an id: control characters, shown escaped")
            << binary << QStringList{"/p", "12\x1b[2J\nx"} << QString() << QString()
            << notAnId.arg("12\\x1b[2J\\nx") << refuseAtOnceMs;
        // The text is a proper id here, so the preview waits for a late host before it gives up,
        // which calls for the longer limit.
        QTest::newRow("window that is gone") << binary << QStringList{"/p", goneId} << QString() << QString()
                                             << noWindow.arg(goneId) << refuseAfterWaitMs;
        QTest::newRow("window that cannot hold one")
            << binary << QStringList{"/p", inputOnly} << QString() << QString()
            << QString("Kelvora: the window with the id \"%1\" exists, but the preview could not be put "
                       "inside it: the X server did not make the preview's window").arg(inputOnly)
            << refuseAtOnceMs;
        // The missing X11 session is noticed before the window is looked for, so there is no wait
        // even though 1234 is a proper id.
        QTest::newRow("no native windows") << binary << QStringList{"/p", "1234"} << QString() << "offscreen"
                                           << "Kelvora: cannot draw the preview in window \"1234\": it needs "
                                              "the X11 window system, and this session runs \"offscreen\""
                                           << refuseAtOnceMs;
        // The variable holds the id in hex while the message names it in decimal, so this row also
        // checks the conversion.
        QTest::newRow("wrapper, window that is gone")
            << wrapperPath() << QStringList() << hex(gone) << QString() << noWindow.arg(goneId) << refuseAfterWaitMs;
        QTest::newRow("wrapper, decimal id of a window that is gone")
            << wrapperPath() << QStringList() << goneId << QString() << noWindow.arg(goneId) << refuseAfterWaitMs;
        QTest::newRow("wrapper, no variable") << wrapperPath() << QStringList() << QString() << QString()
                                              << "XSCREENSAVER_WINDOW is not set" << refuseAtOnceMs;
        QTest::newRow("wrapper, bad hex") << wrapperPath() << QStringList() << "0xZZ" << QString() << "0xZZ"
                                          << refuseAtOnceMs;
    }
    void refusesWithAReason()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, windowVariable);
        QFETCH(QString, platform);
        QFETCH(QString, message);
        QFETCH(int, withinMs);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The session that runs the tests may have the variable set, and it would then reach the
        // row that checks for its absence.
        environment.remove("XSCREENSAVER_WINDOW");
        if (!windowVariable.isEmpty())
            environment.insert("XSCREENSAVER_WINDOW", windowVariable);
        if (!platform.isEmpty())
            environment.insert("QT_QPA_PLATFORM", platform);
        QProcess preview;
        preview.setProcessEnvironment(environment);
        QElapsedTimer elapsed;
        // Started before the process, so the time to launch it counts towards the limit.
        elapsed.start();
        preview.start(program, arguments);
        QVERIFY(preview.waitForStarted());

        // No window of its own may flash up while it waits.
        while (!preview.waitForFinished(100)) {
            // Looked at about every 100 ms, between the short waits. The time check after it ends
            // the test if the preview hangs.
            QVERIFY(m_probe.windowsOfProcess(preview.processId()).isEmpty());
            QVERIFY2(elapsed.elapsed() < withinMs,
                     qPrintable(QString("still waiting for the host after %1 ms").arg(withinMs)));
        }
        qInfo("gave up after %lld ms", elapsed.elapsed());
        QVERIFY2(elapsed.elapsed() < withinMs, qPrintable(QString("gave up later than %1 ms").arg(withinMs)));
        // A crash can leave a code other than 0 too, so a normal exit is asked for first.
        QCOMPARE(preview.exitStatus(), QProcess::NormalExit);
        QCOMPARE(preview.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(preview.readAllStandardError());
        // Only part of the output has to match, since the wrapper or a library may print lines of
        // its own around the reason.
        QVERIFY2(errors.contains(message), qPrintable(errors));
    }

private:
    // One connection for the whole test class. The hosts are made through it, so they are gone at
    // the latest when it closes.
    X11Probe m_probe;
};

KELVORA_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
