#include "kelvoraprocess.h"
#include "noopengl.h"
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

    // Where the CPU draws, Mesa's llvmpipe draws on one thread of its own
    // rather than one per core on a screen this size, unless the user asked
    // for some number.
    void softwareRendererDrawsOnOneThread_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("threads");
        QTest::newRow("not asked") << QString() << 1;
        QTest::newRow("asked for 2") << QStringLiteral("2") << 2;
        QTest::newRow("asked for none") << QStringLiteral("0") << 0;
    }
    void softwareRendererDrawsOnOneThread()
    {
        QFETCH(QString, asked);
        QFETCH(int, threads);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LP_NUM_THREADS"));
        if (!asked.isNull())
            environment.insert(QStringLiteral("LP_NUM_THREADS"), asked);
        KelvoraProcess saver(environment);
        QVERIFY(saver.startWith({"/s"}));
        X11Probe probe;
        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = probe.windowsOfProcess(saver.processId())).size(), 1, 10000);
        QTest::qWait(1000);
        const int found = saver.rasterizerThreads();
        probe.pressKeyIn(windows.first());
        QVERIFY(saver.waitForFinished(10000));
        if (asked == QLatin1String("2") && found == 0)
            QSKIP("OpenGL is not drawn by llvmpipe here");
        QCOMPARE(found, threads);
    }

    // Where no OpenGL context can be made the screen is still covered, in
    // black, the pointer hidden, and input ends the saver as usual; stderr
    // says why in one line.
    void blackWithoutOpenGL()
    {
        KelvoraProcess saver(withoutOpenGL());
        saver.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        QVERIFY(saver.startWith({"/s"}));

        X11Probe probe;
        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = probe.windowsOfProcess(saver.processId())).size(), 1, 10000);
        QTest::qWait(1000);
        const QImage screen = probe.grab(windows.first());
        QCOMPARE(screen.size(), QGuiApplication::primaryScreen()->geometry().size());
        QCOMPARE(litPixels(screen), 0);
        probe.movePointerInto(windows.first());
        QVERIFY2(!probe.cursorImage().isNull(), "the X server has no XFixes");
        QTRY_VERIFY_WITH_TIMEOUT(isTransparent(probe.cursorImage()), 5000);
        QCOMPARE(saver.state(), QProcess::Running);

        probe.pressKeyIn(windows.first());
        // Generous: a sanitizer build checks for leaks on its way out.
        const bool ended = saver.waitForFinished(10000);
        const QByteArray errors = saver.readAllStandardError();
        QVERIFY2(ended, errors.constData());
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.exitCode(), 0);
        const QStringList lines = openGLAndOwnLines(errors);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith("Kelvora: OpenGL is not available (")
                     && lines.first().endsWith("): the saver shows a black screen"),
                 qPrintable(lines.first()));
    }
};

QTEST_MAIN(TestSaverScreen)
#include "tst_saver_screen.moc"
