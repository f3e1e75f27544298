/*
 * Starts the built program as a child process and compares its exit code, standard output and
 * standard error with the expected text. Each test turns its data into arguments and a map of
 * environment variables, and hands both to run(), which starts from a cleaned copy of the test's
 * own environment and returns what the child said. In the data tables a null string leaves a
 * variable unset, while an empty one sets it to nothing. Several cases pass on the DISPLAY of the
 * test's own session and expect a working X server behind it.
 */
#include "kelvoraprocess.h"

#include <QtTest>

#include <X11/Xlib.h>

// What the built program says in a terminal before it shows anything:
// --help and --version, and a session with no window system to show on.
class TestCommandLine : public QObject
{
    Q_OBJECT

    struct Run
    {
        // The program's own code if it ended normally, -1 if it did not start or finish in time,
        // -2 if it crashed. A real exit code is not negative here, so the failures cannot be
        // mistaken for one.
        int exitCode;
        // Raw bytes; the tests decode them as UTF-8 before comparing text.
        QByteArray output;
        // Standard error without its blank lines, so a silent program gives an empty list.
        QStringList errorLines;
    };

    // The program with no window system named unless `environment` names one.
    static Run run(const QStringList &arguments, const QMap<QString, QString> &environment = {})
    {
        QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
        // The session running the tests must not leak into a case. LC_ALL and LC_MESSAGES, for
        // instance, take precedence over the LANG set below. Variables not listed here are still
        // inherited.
        for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "LANGUAGE",
                                 "LC_ALL", "LC_MESSAGES"})
            base.remove(name);
        // English unless a case asks for another language.
        base.insert("LANG", "C.UTF-8");
        // Inserted last, so that a case's own value replaces the default: a LANG of ja_JP.UTF-8
        // overrides C.UTF-8.
        for (auto it = environment.cbegin(); it != environment.cend(); ++it)
            base.insert(it.key(), it.value());
        KelvoraProcess program(base);
        // The tests judge the two streams separately, so they must not be merged.
        program.setProcessChannelMode(QProcess::SeparateChannels);
        if (!program.startWith(arguments) || !program.waitForFinished(15000)) {
            program.kill();
            // Waits for the killed child to end before its QProcess is destroyed.
            program.waitForFinished();
            return {-1, {}, {}};
        }
        // After a crash exitCode() means nothing, so an abort is reported as a value that no test
        // expects.
        if (program.exitStatus() != QProcess::NormalExit)
            return {-2, {}, {}};
        return {program.exitCode(), program.readAllStandardOutput(),
                QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts)};
    }

private slots:
    // Exactly these two first arguments, with or without a display.
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::newRow("--help, no display") << QStringList{"--help"} << QString();
        // If the tests run without DISPLAY this is null, and the row repeats the one before.
        QTest::newRow("--help, with a display") << QStringList{"--help"} << qEnvironmentVariable("DISPLAY");
        QTest::newRow("--help, more after it") << QStringList{"--help", "/s"} << QString();
        QTest::newRow("--version, no display") << QStringList{"--version"} << QString();
        // Nothing is expected to answer at :4242, so this passes only if the request is answered
        // without needing the display.
        QTest::newRow("--version, a display that is not there") << QStringList{"--version"} << QString(":4242");
    }
    void answersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        const Run result = run(arguments, display.isNull() ? QMap<QString, QString>{}
                                                           : QMap<QString, QString>{{"DISPLAY", display}});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.errorLines, QStringList());
        const QString output = QString::fromUtf8(result.output);
        if (arguments.first() == "--version") {
            // The whole output is compared, so an extra line or a missing line end fails.
            QCOMPARE(output, QStringLiteral("Kelvora " KELVORA_PROJECT_VERSION "\n"));
            return;
        }
        QVERIFY2(output.startsWith("Usage: Kelvora [/s | /p <window id> | --help | --version]\n"), qPrintable(output));
        for (const char *part : {"  /s ", "  /p <window id> ", "the settings dialog", "~/.config/Kelvora.conf",
                                 "man Kelvora", "kelvora-xscreensaver"})
            QVERIFY2(output.contains(part), part);
        // A line of exactly 80 characters passes, one of 81 fails.
        for (const QString &line : output.split('\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    // --help in the user's language: the first that Kelvora speaks, as
    // LANGUAGE or else LANG names it; English when it speaks none of them.
    void helpFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("part");
        QTest::newRow("German by LANGUAGE") << "de" << "C.UTF-8"
                                            << "Aufruf: Kelvora [/s | /p <Fenster-ID> | --help | --version]"
                                            << "  --help           dieser Text\n";
        QTest::newRow("Japanese by LANG") << QString() << "ja_JP.UTF-8"
                                          << QString::fromUtf8("使い方: Kelvora [/s | /p <ウィンドウ ID> | --help | --version]")
                                          << QString::fromUtf8("~/.config/Kelvora.conf");
        // The list is tried from left to right: sw is passed over, pt_BR is taken, and de is never
        // reached.
        QTest::newRow("the first language it speaks") << "sw:pt_BR:de" << "C.UTF-8"
                                                      << "Uso: Kelvora [/s | /p <id da janela> | --help | --version]"
                                                      << "este texto";
        QTest::newRow("none it speaks: English") << "sw:tlh" << "C.UTF-8"
                                                 << "Usage: Kelvora [/s | /p <window id> | --help | --version]"
                                                 << "this text";
    }
    void helpFollowsTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, lang);
        QFETCH(QString, firstLine);
        QFETCH(QString, part);
        QMap<QString, QString> environment{{"LANG", lang}};
        // Leaving LANGUAGE unset is what lets the Japanese row be decided by LANG alone.
        if (!language.isNull())
            environment.insert("LANGUAGE", language);
        const Run result = run({"--help"}, environment);
        QCOMPARE(result.exitCode, 0);
        const QString output = QString::fromUtf8(result.output);
        // Only the first line is compared in full; the rest is sampled through `part`, which
        // leaves translators free to reword the remainder.
        QCOMPARE(output.section('\n', 0, 0), firstLine);
        QVERIFY2(output.contains(part), qPrintable(output));
    }

    // What stderr says stays English, whatever the dialog speaks, so that
    // reports can be searched.
    void errorsStayEnglish()
    {
        // The same LANGUAGE turns --help German in the test above, so an English line here shows
        // that errors do not follow it.
        const Run result = run({"/p", "abc"}, {{"LANGUAGE", "de"}, {"DISPLAY", qEnvironmentVariable("DISPLAY")}});
        QCOMPARE(result.exitCode, 1);
        // Qt may add its own notes about the machine.
        QVERIFY2(result.errorLines.contains("Kelvora: \"abc\" is not a window id: /p takes the id as a decimal "
                                            "number from 1 to 4294967295"),
                 qPrintable(result.errorLines.join('\n')));
    }

    // No window system: one line that says why, exit code 1, no abort.
    void noWindowSystemIsOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("line");
        const QString unset = "Kelvora: no display to show on: neither WAYLAND_DISPLAY nor DISPLAY is set (Kelvora "
                              "needs a Wayland or X11 session)";
        // The rows fill %1 with the name already in its quotes.
        const QString closed = "Kelvora: the X display %1 could not be opened: no X server there, or this user "
                               "may not use it";
        const QString noPlatform = "Kelvora: no window system to show on: the Qt platform %1 could not be started";
        const QString here = qEnvironmentVariable("DISPLAY");
        QTest::newRow("saver, DISPLAY unset") << QStringList{"/s"} << QString() << QString() << unset;
        QTest::newRow("settings, DISPLAY unset") << QStringList() << QString() << QString() << unset;
        QTest::newRow("preview, DISPLAY unset") << QStringList{"/p", "1234"} << QString() << QString() << unset;
        // The requests are matched with their case and both dashes, so this starts the saver's
        // normal path and fails for want of a display.
        QTest::newRow("--Help is no request") << QStringList{"--Help"} << QString() << QString() << unset;
        QTest::newRow("-help is no request") << QStringList{"-help"} << QString() << QString() << unset;
        // QString("") is empty but not null, so DISPLAY is really set here, and the message is
        // still the one for an unset variable.
        QTest::newRow("DISPLAY empty") << QStringList{"/s"} << QString() << QString("") << unset;
        QTest::newRow("xcb named, DISPLAY unset") << QStringList{"/s"} << QString("xcb") << QString() << unset;
        QTest::newRow("no server there") << QStringList{"/s"} << QString() << QString(":4242")
                                         << closed.arg("\":4242\"");
        // The escape character and the line break must come out as visible \x1b and \n. Printed
        // raw, the line break would split the message in two and fail the one-line comparison.
        QTest::newRow("display name with control characters")
            << QStringList() << QString() << QString(":4242\x1b[2J\nx") << closed.arg("\":4242\\x1b[2J\\nx\"");
        // DISPLAY names the session's own server, so an error about :4242 shows that the option
        // won.
        QTest::newRow("-display over DISPLAY") << QStringList{"/s", "-display", ":4242"} << QString() << here
                                               << closed.arg("\":4242\"");
        QTest::newRow("--display over DISPLAY") << QStringList{"/s", "--display", ":4242"} << QString() << here
                                                << closed.arg("\":4242\"");
        QTest::newRow("unknown platform") << QStringList{"/s"} << QString("nonsense") << here
                                          << noPlatform.arg("\"nonsense\"");
        // The variable names a platform that exists, so the failure can only come from the option.
        QTest::newRow("-platform over QT_QPA_PLATFORM") << QStringList{"/s", "-platform", "nonsense"}
                                                        << QString("xcb") << here << noPlatform.arg("\"nonsense\"");
    }
    void noWindowSystemIsOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, line);
        QMap<QString, QString> environment;
        if (!platform.isNull())
            environment.insert("QT_QPA_PLATFORM", platform);
        if (!display.isNull())
            environment.insert("DISPLAY", display);
        const Run result = run(arguments, environment);
        QCOMPARE(result.exitCode, 1);
        // The list must match exactly, so any further line on standard error fails too, even one
        // from Qt or Xlib.
        QCOMPARE(result.errorLines, QStringList{line});
        QCOMPARE(result.output, QByteArray());
    }

    // A Wayland session is used for itself, over DISPLAY, unless the
    // platform is named or the mode needs X11: one line where it cannot be.
    void waylandSessionIsOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("line");
        const QString noCompositor = "Kelvora: the Wayland display %1 could not be reached: no compositor there, or "
                                     "this user may not use it";
        const QString unused = "Kelvora: no display to show on: DISPLAY is not set, and this Wayland session is "
                               "not used: %1";
        QTest::newRow("no compositor there") << QStringList{"/s"} << "kelvora-none" << QString()
                                             << noCompositor.arg("\"kelvora-none\"");
        // With WAYLAND_DISPLAY unset, libwayland tries the socket wayland-0, and the message has
        // to name it.
        QTest::newRow("XDG_SESSION_TYPE alone: libwayland's default")
            << QStringList() << QString() << QString() << noCompositor.arg("\"wayland-0\"");
        // run() has removed DISPLAY and these rows do not put it back, so a mode that needs X11
        // has nowhere to go.
        QTest::newRow("preview") << QStringList{"/p", "1234"} << "kelvora-none" << QString()
                                 << unused.arg("the preview draws inside an X11 window");
        QTest::newRow("xcb named") << QStringList{"/s"} << "kelvora-none" << "xcb"
                                   << unused.arg("-platform or QT_QPA_PLATFORM asks for \"xcb\"");
    }
    void waylandSessionIsOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, platform);
        QFETCH(QString, line);
        // An empty directory of its own holds no compositor socket, so wayland-0 cannot be found
        // even when the tests run inside a Wayland session. It is deleted when the test returns,
        // after the child has ended.
        QTemporaryDir runtime;
        QMap<QString, QString> environment{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", runtime.path()}};
        if (!waylandDisplay.isNull())
            environment.insert("WAYLAND_DISPLAY", waylandDisplay);
        if (!platform.isNull())
            environment.insert("QT_QPA_PLATFORM", platform);
        const Run result = run(arguments, environment);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.errorLines, QStringList{line});
    }

    // A server that wants a key this user lacks: Xlib's own two lines about
    // the refusal stay unsaid, one line says which display.
    void refusingServerIsOneLine()
    {
        const QString here = qEnvironmentVariable("DISPLAY");
        // Null if the variable was unset, which is kept apart from empty so that it can be put
        // back exactly.
        const QByteArray ownKeys = qgetenv("XAUTHORITY");
        // Xlib reads its keys from the file named here, and /dev/null holds none.
        qputenv("XAUTHORITY", "/dev/null");
        // Tries from the test process whether the server refuses a client without a key; if it
        // does not, there is no refusal to test.
        Display *keyless = XOpenDisplay(qPrintable(here));
        // Restored before the skip below can leave the function, since the change affects the
        // whole test process.
        if (ownKeys.isNull())
            qunsetenv("XAUTHORITY");
        else
            qputenv("XAUTHORITY", ownKeys);
        if (keyless) {
            XCloseDisplay(keyless);
            QSKIP("this X server lets in a client without a key");
        }
        // The child needs the empty key file passed explicitly, because the test's own variable is
        // already restored.
        const Run result = run({"/s"}, {{"DISPLAY", here}, {"XAUTHORITY", "/dev/null"}});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.errorLines, QStringList{"Kelvora: the X display \"" + here + "\" could not be opened: no X "
                                                "server there, or this user may not use it"});
    }

    // A platform without X11 is Qt's to start: it starts, and the mode
    // says for itself what it cannot do there.
    void otherPlatformsAreLeftToQt()
    {
        const Run result = run({"/p", "1"}, {{"QT_QPA_PLATFORM", "offscreen"}});
        QCOMPARE(result.exitCode, 1);
        // Only the program's own lines are compared, since Qt may write others while it starts the
        // platform.
        QCOMPARE(result.errorLines.filter(QRegularExpression("^Kelvora: ")),
                 QStringList{"Kelvora: cannot draw the preview in window \"1\": it needs the X11 window system, "
                             "and this session runs \"offscreen\""});
    }
};

// A QCoreApplication is enough to run child processes, so the test program itself needs no window
// system to start.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
