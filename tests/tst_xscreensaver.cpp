#include "kelvoraprocess.h"
#include "x11probe.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QtTest>

// The xscreensaver wrapper as X11 saver hosts start it: the window to draw
// into named in XSCREENSAVER_WINDOW, in hexadecimal (xscreensaver) or in
// decimal (other lockers), and run by /bin/sh through its first line or by
// another shell.

static const QSize hostSize(152, 112);
// A value that names no window is refused by the wrapper itself, at once.
static const int refuseWithinMs = 1500;

static QString wrapperPath()
{
    return QFileInfo(QStringLiteral(KELVORA_BINARY)).dir().filePath(QStringLiteral("kelvora-xscreensaver"));
}

// The wrapper with XSCREENSAVER_WINDOW set to `value`, or unset for a null
// string, and an empty settings folder of its own.
class Wrapper : public KelvoraProcess
{
public:
    Wrapper(const QString &value, const QString &shell)
    {
        QProcessEnvironment environment = processEnvironment();
        environment.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
        if (!value.isNull())
            environment.insert(QStringLiteral("XSCREENSAVER_WINDOW"), value);
        setProcessEnvironment(environment);
        setProcessChannelMode(QProcess::SeparateChannels);
        if (shell.isEmpty())
            start(wrapperPath(), QStringList());
        else
            start(shell, {wrapperPath()});
    }
    ~Wrapper() override
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished();
        }
    }
};

static void addShellColumns()
{
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QString>("value");
}

// Each row once through the wrapper's own first line (/bin/sh) and once
// through bash.
static void addRow(const char *name, const QString &value)
{
    QTest::addRow("%s, /bin/sh", name) << QString() << value;
    QTest::addRow("%s, bash", name) << QStringLiteral("bash") << value;
}

class TestXScreenSaver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_probe.isConnected());
        QVERIFY2(QFileInfo(wrapperPath()).isExecutable(), qPrintable(wrapperPath()));
    }

    // Every form a host uses starts the preview inside that host's window.
    void startsThePreviewIn_data()
    {
        addShellColumns();
        addRow("hexadecimal, 0x and lower case", QStringLiteral("0x{hex}"));
        addRow("hexadecimal, 0X and upper case", QStringLiteral("0X{HEX}"));
        addRow("hexadecimal, zeros to 12 digits", QStringLiteral("0x{hex12}"));
        addRow("decimal", QStringLiteral("{decimal}"));
        // Not octal: a leading zero must not change the number.
        addRow("decimal, leading zeros", QStringLiteral("000{decimal}"));
    }
    void startsThePreviewIn()
    {
        QFETCH(QString, shell);
        QFETCH(QString, value);
        // An id with hexadecimal letters, so that their case counts.
        unsigned long id = m_probe.reserveWindowId();
        while (!QString::number(id, 16).contains(QRegularExpression(QStringLiteral("[a-f]"))))
            id = m_probe.reserveWindowId();
        const unsigned long host = m_probe.createHostWindow(hostSize, id);
        value.replace(QStringLiteral("{hex}"), QString::number(host, 16))
            .replace(QStringLiteral("{HEX}"), QString::number(host, 16).toUpper())
            .replace(QStringLiteral("{hex12}"), QStringLiteral("%1").arg(host, 12, 16, QLatin1Char('0')))
            .replace(QStringLiteral("{decimal}"), QString::number(host));
        qInfo("XSCREENSAVER_WINDOW=%s", qPrintable(value));
        Wrapper wrapper(value, shell);
        QVERIFY(wrapper.waitForStarted());

        QList<unsigned long> children;
        QTRY_COMPARE_WITH_TIMEOUT((children = m_probe.children(host)).size(), 1, 10000);
        QCOMPARE(m_probe.placement(children.first()), QRect(QPoint(0, 0), hostSize));
        QCOMPARE(wrapper.state(), QProcess::Running);

        m_probe.destroyWindow(host);
        QVERIFY2(wrapper.waitForFinished(5000), "the preview outlived its host");
        const QString errors = QString::fromLocal8Bit(wrapper.readAllStandardError());
        QCOMPARE(wrapper.exitStatus(), QProcess::NormalExit);
        QVERIFY2(wrapper.exitCode() == 0, qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("kelvora-xscreensaver:")), qPrintable(errors));
    }

    // The largest 32-bit id is a window id, not an overflow: the wrapper
    // hands it on, and Kelvora, finding no such window, says so.
    void handsOnTheLargestId_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("hexadecimal") << QStringLiteral("0xFFFFFFFF");
        QTest::newRow("decimal") << QStringLiteral("4294967295");
    }
    void handsOnTheLargestId()
    {
        QFETCH(QString, value);
        Wrapper wrapper(value, QString());
        QVERIFY(wrapper.waitForStarted());
        QVERIFY(wrapper.waitForFinished(15000));
        QCOMPARE(wrapper.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(wrapper.readAllStandardError());
        QVERIFY2(!errors.contains(QStringLiteral("kelvora-xscreensaver:")), qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("Kelvora:")) && errors.contains(QStringLiteral("\"4294967295\"")),
                 qPrintable(errors));
    }

    // Anything else: one line on stderr that names the variable and the
    // accepted forms, exit code 1 at once, no window and no Kelvora started.
    void refuses_data()
    {
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        const struct {
            const char *name;
            QString value;
            const char *reason;
        } rows[] = {
            {"empty", QStringLiteral(""), "empty"},
            {"0x alone", QStringLiteral("0x"), "no digits after 0x"},
            {"negative decimal", QStringLiteral("-1"), "not a decimal number"},
            {"negative hexadecimal", QStringLiteral("-0x10"), "not a decimal number"},
            {"hexadecimal, minus after 0x", QStringLiteral("0x-10"), "not a hexadecimal number"},
            {"plus sign", QStringLiteral("+12"), "not a decimal number"},
            {"letters", QStringLiteral("window"), "not a decimal number"},
            {"hexadecimal without 0x", QStringLiteral("1a00003"), "not a decimal number"},
            {"bad hexadecimal digit", QStringLiteral("0x1g"), "not a hexadecimal number"},
            {"junk after the digits", QStringLiteral("12abc"), "not a decimal number"},
            {"leading space", QStringLiteral(" 12"), "not a decimal number"},
            {"trailing newline", QStringLiteral("12\n"), "not a decimal number"},
            {"decimal point", QStringLiteral("12.0"), "not a decimal number"},
            {"exponent", QStringLiteral("1e3"), "not a decimal number"},
            {"octal-looking 0o", QStringLiteral("0o17"), "not a decimal number"},
            {"arithmetic expression", QStringLiteral("1+1"), "not a decimal number"},
            {"decimal one past 32 bits", QStringLiteral("4294967296"), "more than 32 bits"},
            {"decimal of 11 digits", QStringLiteral("10000000000"), "more than 32 bits"},
            {"decimal past 64 bits", QStringLiteral("18446744073709551617"), "more than 32 bits"},
            {"hexadecimal one past 32 bits", QStringLiteral("0x100000000"), "more than 32 bits"},
            {"hexadecimal past 64 bits", QStringLiteral("0x10000000000000001"), "more than 32 bits"},
        };
        for (const auto &row : rows) {
            QTest::addRow("%s, /bin/sh", row.name) << QString() << row.value << QString(row.reason);
            QTest::addRow("%s, bash", row.name) << QStringLiteral("bash") << row.value << QString(row.reason);
        }
    }
    void refuses()
    {
        QFETCH(QString, shell);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        QElapsedTimer elapsed;
        elapsed.start();
        Wrapper wrapper(value, shell);
        QVERIFY(wrapper.waitForStarted());
        QVERIFY2(wrapper.waitForFinished(refuseWithinMs), "the wrapper did not refuse at once");
        qInfo("refused after %lld ms", elapsed.elapsed());
        QCOMPARE(wrapper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(wrapper.exitCode(), 1);
        QCOMPARE(wrapper.readAllStandardOutput(), QByteArray());

        const QString errors = QString::fromLocal8Bit(wrapper.readAllStandardError());
        const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.size() == 1, qPrintable(errors));
        const QString line = lines.first();
        QVERIFY2(line.startsWith(QStringLiteral("kelvora-xscreensaver: XSCREENSAVER_WINDOW ")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral(": ") + reason + QStringLiteral(" (")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("0x")) && line.contains(QStringLiteral("decimal")), qPrintable(line));
    }

    // Run by hand, without its host: one line says who starts it and where
    // to read more.
    void saysWhoStartsItWhenUnset_data()
    {
        QTest::addColumn<QString>("shell");
        QTest::newRow("/bin/sh") << QString();
        QTest::newRow("bash") << QStringLiteral("bash");
    }
    void saysWhoStartsItWhenUnset()
    {
        QFETCH(QString, shell);
        Wrapper wrapper(QString(), shell);
        QVERIFY(wrapper.waitForStarted());
        QVERIFY2(wrapper.waitForFinished(refuseWithinMs), "the wrapper did not refuse at once");
        QCOMPARE(wrapper.exitCode(), 1);
        QCOMPARE(wrapper.readAllStandardOutput(), QByteArray());
        QCOMPARE(QString::fromLocal8Bit(wrapper.readAllStandardError()),
                 QStringLiteral("kelvora-xscreensaver: XSCREENSAVER_WINDOW is not set: xscreensaver starts this "
                                "program and sets it to the window to draw into (see man kelvora-xscreensaver; "
                                "Kelvora alone opens the settings)\n"));
    }

    // The value is matched, never evaluated: what a shell would run inside
    // an arithmetic expansion does not run.
    void evaluatesNothing_data()
    {
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("value");
        addRow("array index with a command", QStringLiteral("a[$(touch %1)]"));
        addRow("command substitution", QStringLiteral("$(touch %1)"));
        addRow("backquotes", QStringLiteral("`touch %1`"));
        addRow("hexadecimal and a command", QStringLiteral("0x1;touch %1"));
    }
    void evaluatesNothing()
    {
        QFETCH(QString, shell);
        QFETCH(QString, value);
        QTemporaryDir folder;
        const QString marker = folder.filePath(QStringLiteral("ran"));
        Wrapper wrapper(value.arg(marker), shell);
        QVERIFY(wrapper.waitForStarted());
        QVERIFY(wrapper.waitForFinished(refuseWithinMs));
        QCOMPARE(wrapper.exitCode(), 1);
        QVERIFY2(!QFileInfo::exists(marker), "the wrapper ran a command from XSCREENSAVER_WINDOW");
    }

private:
    X11Probe m_probe;
};

QTEST_GUILESS_MAIN(TestXScreenSaver)
#include "tst_xscreensaver.moc"
