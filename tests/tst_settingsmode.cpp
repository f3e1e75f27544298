#include "kelvoraprocess.h"
#include "noopengl.h"
#include "settingsfixture.h"
#include "x11probe.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The built program with no saver or preview argument: the settings dialog.
class TestSettingsMode : public QObject
{
    Q_OBJECT

    // One connection for the whole run: the server resets when its last
    // client leaves, and refuses connections while it does.
    X11Probe m_probe;

private slots:
    void initTestCase() { QVERIFY(m_probe.isConnected()); }

    void opensAndStores_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no argument") << QStringList();
        QTest::newRow("/c") << QStringList{"/c"};
    }
    void opensAndStores()
    {
        QFETCH(QStringList, arguments);
        KelvoraProcess program;
        QVERIFY(program.startWith(arguments));

        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = m_probe.windowsOfProcess(program.processId())).size(), 1, 15000);
        QCOMPARE(m_probe.title(windows.at(0)), QString("Settings"));

        m_probe.sendCloseRequest(windows.at(0));
        QVERIFY2(program.waitForFinished(5000), "the dialog did not end the program");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QSettings stored(program.configFile(), QSettings::IniFormat);
        QCOMPARE(stored.allKeys(), everyStoredKey());
    }

    // Where no OpenGL context can be made the dialog still opens and stores
    // the settings; nothing repeats on stderr while it stays open.
    void worksWithoutOpenGL()
    {
        X11Probe probe;
        QVERIFY(probe.isConnected());
        KelvoraProcess program(withoutOpenGL());
        program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        QVERIFY(program.startWith({}));

        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = probe.windowsOfProcess(program.processId())).size(), 1, 15000);
        QCOMPARE(probe.title(windows.at(0)), QString("Settings"));
        QTest::qWait(3000);
        QCOMPARE(program.state(), QProcess::Running);
        const QStringList lines = openGLAndOwnLines(program.readAllStandardError());
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));

        probe.sendCloseRequest(windows.at(0));
        QVERIFY2(program.waitForFinished(5000), "the dialog did not end the program");
        QCOMPARE(program.exitCode(), 0);
        const QSettings stored(program.configFile(), QSettings::IniFormat);
        QCOMPARE(stored.allKeys(), everyStoredKey());
    }

    // The dialog is a top-level window of its own, owned by no other
    // window: no WM_TRANSIENT_FOR, so a window manager lists it in the task
    // bar and keeps it apart from every other window.
    void hasNoOwnerWindow()
    {
        KelvoraProcess program;
        QVERIFY(program.startWith({}));

        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = m_probe.windowsOfProcess(program.processId())).size(), 1, 15000);
        QCOMPARE(m_probe.title(windows.at(0)), QString("Settings"));
        QCOMPARE(m_probe.transientFor(windows.at(0)), 0ul);

        m_probe.sendCloseRequest(windows.at(0));
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.exitCode(), 0);
    }

    // Settings that cannot be stored (their folder is a plain file, which
    // stops root too): the user is warned, stderr says where and why, the
    // run fails and the file is left as it was.
    void unsavedSettingsFailTheRun()
    {
        KelvoraProcess program;
        const QString plainFile = program.blockSettings();
        program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        QVERIFY(program.startWith({}));

        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = m_probe.windowsOfProcess(program.processId())).size(), 1, 15000);
        m_probe.sendCloseRequest(windows.at(0));
        unsigned long warning = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (unsigned long window : m_probe.windowsOfProcess(program.processId()))
                    if (m_probe.title(window) == "Settings not saved")
                        warning = window;
                return warning != 0;
            }(),
            5000);
        // A box of its own, with the program's icon too.
        QCOMPARE(m_probe.icon(warning),
                 QImage(KELVORA_SOURCE_DIR "/resources/icon/kelvora.png").convertToFormat(QImage::Format_ARGB32));
        m_probe.sendCloseRequest(warning);

        QVERIFY2(program.waitForFinished(5000), "the program did not end after the warning");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString file = plainFile + "/Kelvora.conf";
        const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError())
                                      .split('\n', Qt::SkipEmptyParts)
                                      .filter(QRegularExpression("^Kelvora: "));
        QCOMPARE(lines, QStringList{"Kelvora: the settings could not be saved to " + file + ": " + plainFile
                                    + " is not a folder"});
        QFile blocker(plainFile);
        QVERIFY(blocker.open(QIODevice::ReadOnly));
        QCOMPARE(blocker.readAll(), QByteArray("not a folder\n"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsMode)
#include "tst_settingsmode.moc"
