#include "kelvoraprocess.h"
#include "processcpu.h"
#include "x11probe.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStandardPaths>
#include <QtTest>

// logind's session as a stand-in serves it: read at ".../session/auto",
// the caller's own, and told of under the session's own path, as logind
// does.
class SessionStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool Active MEMBER active)
    Q_PROPERTY(bool LockedHint MEMBER lockedHint)

public:
    bool active = true;
    bool lockedHint = false;
};

// A dbus-daemon of the test's own in place of the system bus.
class PrivateBus
{
public:
    PrivateBus()
    {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address",
                                       "--address=unix:path=" + m_folder.filePath("system_bus_socket")});
        if (m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    QString address() const { return m_address; }
    QDBusConnection connection() const { return QDBusConnection::connectToBus(m_address, name); }

    static inline const QString name = QStringLiteral("kelvora-test-system-bus");

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
};

enum class Told { AtStart, Changed, Invalidated };
Q_DECLARE_METATYPE(Told)

// On Linux the saver rests while logind says its session is not the one
// shown (another user's, a text console switched to), and draws again once
// it is; a locked session is still shown, by xscreensaver's lock.
class TestSessionRest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            QSKIP("needs dbus-daemon (scripts/setup --test installs it)");
        QVERIFY2(!m_bus.address().isEmpty(), "dbus-daemon gave no address");
        QDBusConnection bus = m_bus.connection();
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerObject(autoPath, &m_session, QDBusConnection::ExportAllProperties));
        QVERIFY(bus.registerService("org.freedesktop.login1"));

        // The saver starts in a session switched away from.
        m_session.active = false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SYSTEM_BUS_ADDRESS", m_bus.address());
        m_saver.reset(new KelvoraProcess(environment));
        QVERIFY(m_saver->startWith({"/s"}));
        QList<unsigned long> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = m_probe.windowsOfProcess(m_saver->processId())).size(), 1, 10000);
        m_window = windows.first();
    }

    void cleanupTestCase()
    {
        if (!m_saver)
            return;
        // Input ends the saver as ever, resting or not.
        m_probe.pressKeyIn(m_window);
        QVERIFY(m_saver->waitForFinished(5000));
        QCOMPARE(m_saver->exitCode(), 0);
    }

    // One saver through the rows in turn: each sets what logind says and
    // tells it (or not, at the start) as logind would.
    void followsTheSession_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<Told>("told");
        QTest::addColumn<bool>("draws");
        QTest::newRow("started switched away from") << false << false << Told::AtStart << false;
        QTest::newRow("switched back to") << true << false << Told::Changed << true;
        QTest::newRow("switched away from") << false << false << Told::Changed << false;
        QTest::newRow("back, told as invalidated") << true << false << Told::Invalidated << true;
        QTest::newRow("away, told as invalidated") << false << false << Told::Invalidated << false;
        QTest::newRow("back, then locked") << true << true << Told::Changed << true;
    }
    void followsTheSession()
    {
        QFETCH(bool, active);
        QFETCH(bool, locked);
        QFETCH(Told, told);
        QFETCH(bool, draws);
        m_session.active = active;
        m_session.lockedHint = locked;
        if (told != Told::AtStart)
            QVERIFY(tell(told));
        if (draws) {
            QTRY_VERIFY_WITH_TIMEOUT(drawsOver(300), 5000);
            return;
        }
        // A frame under way may still be shown; then nothing, and no CPU.
        QTRY_VERIFY_WITH_TIMEOUT(!drawsOver(300), 5000);
        const qint64 before = cpuNanosecondsOf(m_saver->processId());
        QVERIFY(!drawsOver(1500));
        const qint64 resting = cpuNanosecondsOf(m_saver->processId()) - before;
        // At most 1% of a core; drawing takes several times that here.
        QVERIFY2(resting <= 15'000'000, qPrintable(QString("%1 µs over 1.5 s at rest").arg(resting / 1000)));
    }

private:
    bool drawsOver(int ms) const
    {
        const QImage before = m_probe.grab(m_window);
        QTest::qWait(ms);
        return m_probe.grab(m_window) != before;
    }

    // logind tells a session's changes under its own path, with the new
    // value or only its name.
    bool tell(Told told) const
    {
        QDBusMessage changed = QDBusMessage::createSignal("/org/freedesktop/login1/session/_32",
                                                          "org.freedesktop.DBus.Properties", "PropertiesChanged");
        const QStringList names{"Active", "LockedHint"};
        QVariantMap values;
        if (told == Told::Changed)
            values = {{"Active", m_session.active}, {"LockedHint", m_session.lockedHint}};
        changed << QStringLiteral("org.freedesktop.login1.Session") << values
                << (told == Told::Invalidated ? names : QStringList());
        return m_bus.connection().send(changed);
    }

    static inline const QString autoPath = QStringLiteral("/org/freedesktop/login1/session/auto");
    PrivateBus m_bus;
    SessionStandIn m_session;
    X11Probe m_probe;
    std::unique_ptr<KelvoraProcess> m_saver;
    unsigned long m_window = 0;
};

QTEST_MAIN(TestSessionRest)
#include "tst_session_rest.moc"
