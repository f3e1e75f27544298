#include "kelvoraprocess.h"
#include "settingsfixture.h"
#include "x11probe.h"

#include <QSettings>
#include <QtTest>

#include <csignal>

// Whether the process has its handler for SIGTERM in place yet.
static bool catchesSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1));
    return false;
}

// A kill, Ctrl+C or a terminal that goes (SIGTERM, SIGINT, SIGHUP) ends
// every mode of the built program as its own way out does.
class TestTermination : public QObject
{
    Q_OBJECT

    static void addSignalRows(const char *mode)
    {
        for (const auto &[name, number] : {std::pair{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}})
            QTest::addRow("%s, %s", mode, name) << QString(mode) << number;
    }

    // Ends the program with `signalNumber`: true if it ended of itself, with
    // code 0, within 5 s.
    static bool endsWithZero(KelvoraProcess &program, int signalNumber)
    {
        ::kill(pid_t(program.processId()), signalNumber);
        if (!program.waitForFinished(5000))
            return false;
        return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }

    // One connection for the whole run: the server resets when its last
    // client leaves, and refuses connections while it does.
    X11Probe m_probe;

private slots:
    void initTestCase() { QVERIFY(m_probe.isConnected()); }

    void endsAsItsOwnWayOut_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signalNumber");
        addSignalRows("settings");
        addSignalRows("saver");
        addSignalRows("preview");
    }
    void endsAsItsOwnWayOut()
    {
        QFETCH(QString, mode);
        QFETCH(int, signalNumber);
        KelvoraProcess program;
        QSettings(program.configFile(), QSettings::IniFormat).setValue("Tumble", true);

        if (mode == "preview") {
            const unsigned long host = m_probe.createHostWindow(QSize(160, 120));
            QVERIFY(program.startWith({"/p", QString::number(host)}));
            QTRY_COMPARE_WITH_TIMEOUT(m_probe.children(host).size(), 1, 15000);
            QVERIFY(endsWithZero(program, signalNumber));
            QVERIFY(m_probe.exists(host));
            m_probe.destroyWindow(host);
            return;
        }
        QVERIFY(program.startWith(mode == "saver" ? QStringList{"/s"} : QStringList{}));
        QTRY_VERIFY_WITH_TIMEOUT(!m_probe.windowsOfProcess(program.processId()).isEmpty(), 15000);
        QVERIFY(endsWithZero(program, signalNumber));
        if (mode == "settings") {
            // Every setting stored, the one that was there kept.
            const QSettings stored(program.configFile(), QSettings::IniFormat);
            QCOMPARE(stored.allKeys(), everyStoredKey());
            QCOMPARE(stored.value("Tumble").toString(), QString("true"));
        }
    }

    // A signal that comes as soon as the program can catch one, long before
    // it has a window, ends it as well, with 0 and no line of its own.
    void signalAtTheStartEndsWithZero_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("saver") << QStringList{"/s"};
        QTest::newRow("settings") << QStringList{};
    }
    void signalAtTheStartEndsWithZero()
    {
        QFETCH(QStringList, arguments);
        for (int run = 0; run < 5; ++run) {
            KelvoraProcess program;
            program.setProcessChannelMode(QProcess::SeparateChannels);
            QVERIFY(program.startWith(arguments));
            QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(program.processId()), 5000);
            ::kill(pid_t(program.processId()), SIGTERM);
            QVERIFY2(program.waitForFinished(10000), "the program did not end");
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
            const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError())
                                          .split('\n', Qt::SkipEmptyParts)
                                          .filter(QRegularExpression("^(?!QStandardPaths: XDG_RUNTIME_DIR)"))
                                          // Not yet silenced: libpng's own line, written straight to
                                          // stderr, when the exit cancels a logo's decode.
                                          .filter(QRegularExpression("^(?!libpng error: Read Error$)"));
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        }
    }

    // The X server going, as at a logout: Qt ends the program, and the
    // dialog's settings are stored first, with 0 for stored.
    void lostDisplayStoresTheSettings()
    {
        QProcess server;
        server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        QVERIFY(server.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 10000);
        const QString display = ":" + QString::fromLatin1(server.readLine()).trimmed();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        environment.remove("WAYLAND_DISPLAY");
        KelvoraProcess program(environment);
        QSettings(program.configFile(), QSettings::IniFormat).setValue("Tumble", true);
        QVERIFY(program.startWith({}));
        QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(program.processId()), 5000);
        QTest::qWait(3000);  // the dialog up
        server.terminate();
        QVERIFY(server.waitForFinished(5000));
        QVERIFY2(program.waitForFinished(10000), "the program did not end");
        QCOMPARE(program.exitCode(), 0);
        const QSettings stored(program.configFile(), QSettings::IniFormat);
        QCOMPARE(stored.allKeys(), everyStoredKey());
        QCOMPARE(stored.value("Tumble").toString(), QString("true"));
    }

    // Settings that cannot be stored: the line on stderr and code 1, as when
    // the dialog closes, but no warning box that nobody may be there to see:
    // the program ends.
    void unsavedSettingsFailWithoutABox()
    {
        KelvoraProcess program;
        const QString plainFile = program.blockSettings();
        program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        QVERIFY(program.startWith({}));
        QTRY_VERIFY_WITH_TIMEOUT(!m_probe.windowsOfProcess(program.processId()).isEmpty(), 15000);

        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY2(program.waitForFinished(5000), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError())
                                      .split('\n', Qt::SkipEmptyParts)
                                      .filter(QRegularExpression("^Kelvora: "));
        QCOMPARE(lines, QStringList{"Kelvora: the settings could not be saved to " + plainFile
                                    + "/Kelvora.conf: " + plainFile + " is not a folder"});
    }
};

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
