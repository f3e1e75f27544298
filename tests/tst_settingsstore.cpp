#include "kelvoratest.h"
#include "logoentry.h"
#include "messagetext.h"
#include "outsidefile.h"
#include "qtkelvora.h"
#include "settingsfixture.h"
#include "stderrcapture.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

static bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Sets variables while it lives; an empty value unsets one.
class EnvironmentChange
{
public:
    EnvironmentChange(std::initializer_list<std::pair<const char *, QByteArray>> changes)
    {
        for (const auto &[name, value] : changes) {
            m_saved.append({name, qgetenv(name)});
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
        }
    }
    ~EnvironmentChange()
    {
        for (const auto &[name, value] : m_saved)
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    }

private:
    QList<std::pair<const char *, QByteArray>> m_saved;
};

struct StoredState
{
    bool manualClose, lighting, modeDynamic, tumble;
    int dynamicInterval, mode;
};
Q_DECLARE_METATYPE(StoredState)

static StoredState stateOf(const QtKelvora &scene)
{
    const SceneSettings settings = scene.settings();
    return {settings.manualClose, settings.lighting, settings.modeDynamic, settings.tumble,
            settings.dynamicInterval, settings.mode};
}

static void compareStates(const StoredState &actual, const StoredState &expected)
{
    QCOMPARE(actual.manualClose, expected.manualClose);
    QCOMPARE(actual.lighting, expected.lighting);
    QCOMPARE(actual.modeDynamic, expected.modeDynamic);
    QCOMPARE(actual.tumble, expected.tumble);
    QCOMPARE(actual.dynamicInterval, expected.dynamicInterval);
    QCOMPARE(actual.mode, expected.mode);
}

// A Kelvora.conf whose value "Other" holds lists nested `depth` deep, as
// Qt serializes them, in raw bytes: eight to a level.
static QByteArray nestedLists(int depth)
{
    const QByteArray list("\0\0\0\t\0\0\0\x01", 8);  // a QVariantList of one entry
    const QByteArray five("\0\0\0\x02\0\0\0\x05", 8);  // an int
    return "[General]\nMode=5\nOther=@Variant(" + list.repeated(depth) + five + ")\n";
}

// Puts `kind` where the settings file goes; a link leads to `target`.
static void makeStoreOfKind(const QString &kind, const QString &file, const QString &target)
{
    const QByteArray path = QFile::encodeName(file);
    const QByteArray to = QFile::encodeName(target);
    const QByteArray settings("[General]\nMode=2\n");
    if (kind == "fifo")
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(file));
    else if (kind == "device link")
        QVERIFY(QFile::link("/dev/null", file));
    else if (kind == "fifo link")
        QVERIFY(mkfifo(to.constData(), 0600) == 0 && QFile::link(target, file));
    else if (kind == "dangling link")
        QVERIFY(QFile::link(target, file));
    else if (kind == "file link")
        QVERIFY(writeFile(target, settings) && QFile::link(target, file));
    else if (kind == "huge")
        QVERIFY(writeFile(file, "[General]\n") && QFile(file).resize(qint64(1500) << 20));
    else if (kind == "unreadable")
        QVERIFY(writeFile(file, settings) && QFile(file).setPermissions({}));
    else if (kind == "lock folder")
        QVERIFY(writeFile(file, settings) && QDir().mkpath(file + ".lock"));
    else if (kind == "lock file")
        QVERIFY(writeFile(file, settings) && writeFile(file + ".lock", ""));
    else if (kind == "socket") {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        QCOMPARE(bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        close(fd);
    }
}

static void undoStoreOfKind(const QString &file)
{
    QDir(file).removeRecursively();
    QDir(file + ".lock").removeRecursively();
    QFile::remove(file + ".lock");
    QFile::remove(file);
}

static void writeStoreFile(const QByteArray &content)
{
    QFile file(settingsLocation());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<StoredState>("expected");
        const int lastRow = logoCatalogue.size() - 1;
        QTest::newRow("empty store: defaults") << QVariantMap{} << StoredState{false, false, true, false, 60, 0};
        QTest::newRow("only Tumble, as text") << QVariantMap{{"Tumble", "true"}}
                                              << StoredState{false, false, true, true, 60, 0};
        QTest::newRow("all six") << QVariantMap{{"ManualClose", true}, {"Lighting", true},
                                                {"ModeDynamic", false}, {"Tumble", true},
                                                {"Dynamic", 5}, {"Mode", lastRow}}
                                 << StoredState{true, true, false, true, 5, lastRow};
        QTest::newRow("bools as numbers") << QVariantMap{{"Lighting", 1}, {"ModeDynamic", 0}}
                                          << StoredState{false, true, false, false, 60, 0};
        QTest::newRow("bool as other text") << QVariantMap{{"Lighting", "yes please"}, {"ModeDynamic", "false"}}
                                            << StoredState{false, true, false, false, 60, 0};
        QTest::newRow("Mode negative") << QVariantMap{{"Mode", -1}} << StoredState{false, false, true, false, 60, 0};
        QTest::newRow("Mode past the table") << QVariantMap{{"Mode", lastRow + 1}}
                                             << StoredState{false, false, true, false, 60, 0};
        QTest::newRow("Mode not a number") << QVariantMap{{"Mode", "seven"}}
                                           << StoredState{false, false, true, false, 60, 0};
        // Kept as stored; every use for timing treats it as at least 1.
        QTest::newRow("Dynamic zero") << QVariantMap{{"Dynamic", 0}} << StoredState{false, false, true, false, 0, 0};
        QTest::newRow("Dynamic huge") << QVariantMap{{"Dynamic", 2147483647}}
                                      << StoredState{false, false, true, false, 2147483647, 0};
        QTest::newRow("Dynamic text: the default") << QVariantMap{{"Dynamic", "soon"}}
                                                   << StoredState{false, false, true, false, 60, 0};
    }
    void reads()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(StoredState, expected);
        storeSettings(stored);
        QtKelvora scene(readSceneSetup());
        compareStates(stateOf(scene), expected);
    }

    void writesAllAndReadsThemBack()
    {
        storeSettings({{"Tumble", "true"}});
        {
            QtKelvora scene(readSceneSetup());
            SceneSettings settings = scene.settings();
            settings.manualClose = true;
            settings.modeDynamic = false;
            settings.dynamicInterval = 900;
            settings.select(logoCatalogue.size() - 1);
            scene.setSettings(settings);
            writeSceneSettings(scene.settings());
        }
        QtKelvora reread(readSceneSetup());
        compareStates(stateOf(reread), {true, false, false, true, 900, logoCatalogue.size() - 1});

        // Bools are stored as the words true and false, numbers as numbers.
        QFile file(settingsLocation());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        for (const char *line : {"ManualClose=true", "Lighting=false", "ModeDynamic=false", "Tumble=true",
                                 "Dynamic=900", "OwnPicture=false", "Span=false"})
            QVERIFY2(text.contains(line), line);
        QVERIFY(text.contains("Mode=" + QByteArray::number(logoCatalogue.size() - 1)));
    }

    void modeThatNamesNoLogoIsReported_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("line");
        const int rows = logoCatalogue.size();
        const QString line = "Kelvora: stored Mode %1 is not a logo of this version; showing logo 0";
        QTest::newRow("last logo") << QVariant(rows - 1) << QString();
        QTest::newRow("negative") << QVariant(-1) << line.arg(-1);
        QTest::newRow("past the table") << QVariant(rows) << line.arg(rows);
        QTest::newRow("not a number") << QVariant("seven") << line.arg("\"seven\"");
        QTest::newRow("a number and more") << QVariant("7th") << line.arg("\"7th\"");
    }
    // Whatever is wrong with it, one line says so and the first logo shows.
    void modeThatNamesNoLogoIsReported()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, line);
        storeSettings({{"Mode", stored}});
        StderrCapture capture;
        const SceneSettings read = readSceneSettings();
        const QStringList lines = capture.finish();
        QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(read.mode, line.isEmpty() ? stored.toInt() : 0);
    }

    void dynamicThatIsNoNumberIsReported_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("seconds");
        const QString line = "Kelvora: stored Dynamic %1 is not a number of seconds; changing the logo every 60 seconds";
        QTest::newRow("a number") << QVariant(5) << QString() << 5;
        QTest::newRow("a number as text") << QVariant("900") << QString() << 900;
        QTest::newRow("below 1, kept") << QVariant(-3) << QString() << -3;
        QTest::newRow("text") << QVariant("soon") << line.arg("\"soon\"") << 60;
        QTest::newRow("a number and more") << QVariant("30s") << line.arg("\"30s\"") << 60;
        QTest::newRow("empty") << QVariant("") << line.arg("\"\"") << 60;
    }
    // Text where seconds belong keeps the default, and says so.
    void dynamicThatIsNoNumberIsReported()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, line);
        QFETCH(int, seconds);
        storeSettings({{"Dynamic", stored}});
        StderrCapture capture;
        const SceneSettings read = readSceneSettings();
        QCOMPARE(capture.finish(), line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(read.dynamicInterval, seconds);
    }

    // Raw bytes in the file, as a broken editor or a bad disk leaves them:
    // each value is quoted on one line of its own, nothing in it that a
    // terminal would act on, and a long value is cut short.
    void storedBytesAreShownSafely()
    {
        QFile file(settingsLocation());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Read as Latin-1 (0x9b is a control character then); \n, \r and \t
        // are the format's own escapes.
        file.write("[General]\n"
                   "Mode=7\x1b[2J\x07\\n\\r\\trm -rf\x9b\x7f\\\\\n"
                   "Dynamic=" + QByteArray(60, 'x') + "\x1b]0:title\x07\n");
        file.close();
        StderrCapture capture;
        const SceneSettings read = readSceneSettings();
        const QStringList lines = capture.finish();
        QCOMPARE(lines, (QStringList{
            "Kelvora: stored Dynamic \"" + QString(40, 'x') + "\"... (70 characters) is not a number of seconds; "
            "changing the logo every 60 seconds",
            "Kelvora: stored Mode \"7\\x1b[2J\\x07\\n\\r\\trm -rf\\x9b\\x7f\\\\\" is not a logo of this "
            "version; showing logo 0"}));
        QCOMPARE(read.mode, 0);
        QCOMPARE(read.dynamicInterval, 60);
    }

    // Qt's serialized values, as a hostile or broken file holds them, are
    // never decoded: a key Kelvora does not use is left as it is, one it
    // uses is a value of the wrong kind.
    void serializedValuesAreNeverDecoded_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("line");
        QTest::newRow("a list claiming 2^31 - 1 entries")
            << QByteArray("[General]\nMode=5\nOther=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n") << 5 << QString();
        QTest::newRow("the same, escaped further")
            << QByteArray("[General]\nMode=5\nOther=\\x40Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n") << 5 << QString();
        QTest::newRow("in another section")
            << QByteArray("[General]\nMode=5\n\n[Other]\nX=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n") << 5 << QString();
        QTest::newRow("in Mode itself, the number 5")
            << QByteArray("[General]\nMode=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n") << 0
            << "Kelvora: stored Mode \"@Variant(\\x00\\x00\\x00\\x02\\x00\\x00\\x00\\x05)\" is not a logo of this "
               "version; showing logo 0";
        QTest::newRow("Qt's escape of a leading @") << QByteArray("[General]\nMode=@@5\n") << 0
                                                    << "Kelvora: stored Mode \"@5\" is not a logo of this version; "
                                                       "showing logo 0";
    }
    void serializedValuesAreNeverDecoded()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, mode);
        QFETCH(QString, line);
        writeStoreFile(content);
        StderrCapture capture;
        QCOMPARE(readSceneSettings().mode, mode);
        QCOMPARE(capture.finish(), line.isEmpty() ? QStringList() : QStringList{line});

        // A save keeps every line it does not write as it was.
        SceneSettings changed;
        changed.tumble = true;
        QVERIFY(writeSceneSettings(changed).saved());
        QFile file(settingsLocation());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY(saved.contains("Tumble=true\n"));
        for (const QByteArray &kept : content.split('\n'))
            if (!kept.startsWith("Mode=") && !kept.isEmpty())
                QVERIFY2(saved.contains(kept), kept.constData());
        QCOMPARE(readSceneSettings().tumble, true);
    }

    void storeThatCannotBeReadGivesTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // Read, these overflowed Qt's stack.
        QTest::newRow("lists nested 30000 deep") << nestedLists(30000)
                                                 << "it is larger than 16 KiB, far more than Kelvora writes";
        // Qt's decoding of this one asked for more memory than there is, and
        // every mode ended before it said a word.
        QTest::newRow("38 bytes that ended every mode")
            << QByteArray("[General]\nMode=5\nX=@Variant(\\0\0\0Geff)\n", 38) << "it holds binary data, not settings";
        QTest::newRow("binary junk") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR=\0", 17)
                                     << "it holds binary data, not settings";
        QTest::newRow("text that is no settings") << QByteArray("[General]\nMode=5\nrm -rf /\n")
                                                  << "its line 3 is neither a setting nor a section";
        QTest::newRow("a section never closed") << QByteArray("[General\nMode=5\n")
                                                << "its line 1 is neither a setting nor a section";
    }
    // Whatever the file holds, the program starts with the defaults and says
    // why; a write fails with the same reason and leaves the file alone:
    // nothing in it is lost, and no junk is carried into a save.
    void storeThatCannotBeReadGivesTheDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        writeStoreFile(content);
        const QString file = settingsLocation();
        StderrCapture capture;
        const SceneSettings read = readSceneSettings();
        QCOMPARE(capture.finish(),
                 QStringList{"Kelvora: the settings in " + file + " cannot be read: " + reason + "; using the defaults"});
        QCOMPARE(read.mode, 0);
        QCOMPARE(read.modeDynamic, true);
        QCOMPARE(read.dynamicInterval, 60);

        SceneSettings changed;
        changed.tumble = true;
        StderrCapture quiet;
        const SettingsWriteResult written = writeSceneSettings(changed);
        quiet.finish();
        QCOMPARE(written.failure, reason);
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), content);
        QFile::remove(file);
    }

    // What hand edits and QSettings itself leave in the format reads as
    // QSettings reads it.
    void readsTheFormatAsQtDoes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<StoredState>("expected");
        QTest::newRow("no section, spaces, CRLF, comments")
            << QByteArray("; mine\r\n  Tumble = true \r\nDynamic=\"30\" ; half a minute\r\n")
            << StoredState{false, false, true, true, 30, 0};
        QTest::newRow("[general], a later key wins, a byte-order mark")
            << QByteArray("\xef\xbb\xbf[general]\nMode=1\nMode=2\n")
            << StoredState{false, false, true, false, 60, 2};
        QTest::newRow("keys of other sections are not Kelvora's")
            << QByteArray("[General]\nMode=1\n[Other]\nMode=3\nTumble=true\n")
            << StoredState{false, false, true, false, 60, 1};
        QTest::newRow("escapes, a list is no flag")
            << QByteArray("[General]\nDynamic=\\x39\\60\\60\nLighting=a, b\nManualClose=\\x74rue\n")
            << StoredState{true, false, true, false, 900, 0};
    }
    void readsTheFormatAsQtDoes()
    {
        QFETCH(QByteArray, content);
        QFETCH(StoredState, expected);
        writeStoreFile(content);
        QtKelvora scene(readSceneSetup());
        compareStates(stateOf(scene), expected);
        // Qt agrees.
        const auto store = openSettingsStore();
        QCOMPARE(store->value("Mode", 0).toInt(), expected.mode);
        QCOMPARE(store->value("Dynamic", 60).toInt(), expected.dynamicInterval);
        QCOMPARE(store->value("Tumble", false).toBool(), expected.tumble);
        QCOMPARE(store->value("Lighting", false).toBool(), expected.lighting);
    }

    // Whatever stands where the file should be is looked at, never waited
    // on or read without end, and a save replaces only a regular file.
    void storeThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");  // empty: read and saved as a file
        QTest::newRow("a FIFO") << "fifo" << "it is a FIFO, not a file";
        QTest::newRow("a folder") << "folder" << "it is a folder, not a file";
        QTest::newRow("a socket") << "socket" << "it is a socket, not a file";
        QTest::newRow("a link to a device") << "device link" << "it is a character device, not a file";
        QTest::newRow("a link to a FIFO") << "fifo link" << "it is a FIFO, not a file";
        QTest::newRow("a link to nothing") << "dangling link" << "it is a link to something that is not there";
        QTest::newRow("1.5 GB, sparse") << "huge" << "it is larger than 16 KiB, far more than Kelvora writes";
        QTest::newRow("unreadable") << "unreadable" << "permission to read it is denied";
        QTest::newRow("a link to a file, as dotfiles keep it") << "file link" << QString();
        QTest::newRow("a folder where Qt's lock goes") << "lock folder" << QString();
        QTest::newRow("an empty file where Qt's lock goes") << "lock file" << QString();
    }
    void storeThatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString file = settingsLocation();
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("target");
        QFile::remove(file);
        if (kind == "unreadable" && geteuid() == 0)
            QSKIP("root reads whatever the mode");
        makeStoreOfKind(kind, file, target);
        const qint64 size = QFileInfo(file).size();

        StderrCapture capture;
        const SceneSettings read = readSceneSettings();
        const QStringList lines = capture.finish();
        SceneSettings changed;
        changed.tumble = true;
        StderrCapture quiet;
        const SettingsWriteResult written = writeSceneSettings(changed);
        quiet.finish();
        if (reason.isEmpty()) {
            QCOMPARE(lines, QStringList());
            QCOMPARE(read.mode, 2);
            QVERIFY(written.saved());
            QCOMPARE(readSceneSettings().tumble, true);
            // Through the link, its file is saved, and the link stays.
            QCOMPARE(QFileInfo(file).isSymLink(), kind == "file link");
        } else {
            // A link to nothing reads as no file: there is nothing to read.
            QCOMPARE(lines, kind == "dangling link" ? QStringList()
                                                    : QStringList{"Kelvora: the settings in " + file + " cannot be read: "
                                                                  + reason + "; using the defaults"});
            QCOMPARE(written.failure, reason);
        }
        // Nothing that was there is replaced.
        QCOMPARE(QFileInfo(file).size(), reason.isEmpty() ? QFileInfo(file).size() : size);
        QVERIFY(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
        undoStoreOfKind(file);
    }

    // The XDG rules, with the folders' names taken as bytes.
    void folderFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QByteArray>("file");  // within the temporary folder; empty: none
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("XDG_CONFIG_HOME") << QByteArray("/cfg") << QByteArray("/home") << QByteArray("/cfg/Kelvora.conf")
                                         << QStringList();
        QTest::newRow("not UTF-8") << QByteArray("/cfg-\xff") << QByteArray("/home") << QByteArray("/cfg-\xff/Kelvora.conf")
                                   << QStringList();
        QTest::newRow("unset: under HOME") << QByteArray() << QByteArray("/home") << QByteArray("/home/.config/Kelvora.conf")
                                           << QStringList();
        QTest::newRow("relative: ignored") << QByteArray("cfg") << QByteArray("/home") << QByteArray("/home/.config/Kelvora.conf")
                                           << QStringList{"Kelvora: XDG_CONFIG_HOME \"cfg\" is not an absolute path, so it "
                                                          "is ignored"};
        QTest::newRow("no HOME") << QByteArray() << QByteArray() << QByteArray()
                                 << QStringList{"Kelvora: HOME is not set, so there is no settings file; using the defaults"};
        QTest::newRow("relative, no HOME") << QByteArray("cfg") << QByteArray() << QByteArray()
                                           << QStringList{"Kelvora: XDG_CONFIG_HOME \"cfg\" is not an absolute path, so it "
                                                          "is ignored",
                                                          "Kelvora: HOME is not set, so there is no settings file; using "
                                                          "the defaults"};
    }
    void folderFromTheEnvironment()
    {
        QFETCH(QByteArray, configHome);
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QTemporaryDir root;
        const QByteArray rootBytes = QFile::encodeName(root.path());
        const EnvironmentChange environment{
            {"XDG_CONFIG_HOME", configHome.startsWith('/') ? rootBytes + configHome : configHome},
            {"HOME", home.isEmpty() ? home : rootBytes + home}};
        const QByteArray expected = file.isEmpty() ? QByteArray() : rootBytes + file;
        QCOMPARE(bytesOfPath(settingsLocation()), expected);

        StderrCapture capture;
        readSceneSettings();
        QCOMPARE(capture.finish(), lines);
        SceneSettings changed;
        changed.mode = 1;
        StderrCapture quiet;
        const SettingsWriteResult written = writeSceneSettings(changed);
        quiet.finish();
        if (file.isEmpty()) {
            QCOMPARE(written.failure, QString("HOME is not set, so there is no settings file"));
            QVERIFY(QDir(root.path()).isEmpty());
            return;
        }
        QVERIFY(written.saved());
        QCOMPARE(readSceneSettings().mode, 1);
        // The very folder named: no other made beside it.
        struct stat status = {};
        QCOMPARE(stat(expected.constData(), &status), 0);
    }

    void quotedForMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "seven" << "\"seven\"";
        QTest::newRow("empty") << "" << "\"\"";
        QTest::newRow("quote and backslash") << "a\"b\\c" << "\"a\\\"b\\\\c\"";
        QTest::newRow("line breaks and tab") << "a\nb\r\tc" << "\"a\\nb\\r\\tc\"";
        QTest::newRow("controls") << QString::fromUtf8("\x01\x1b\x7f\u0085\u009b") << "\"\\x01\\x1b\\x7f\\x85\\x9b\"";
        QTest::newRow("printable beyond ASCII") << QString::fromUtf8("Zw\u00f6lf \u65e5 \U0001F600")
                                               << QString::fromUtf8("\"Zw\u00f6lf \u65e5 \U0001F600\"");
        QTest::newRow("line and paragraph separators") << QString::fromUtf8("a\u2028b\u2029")
                                                       << "\"a\\u2028b\\u2029\"";
        QTest::newRow("direction override") << QString::fromUtf8("\u202Eexe.txt") << "\"\\u202eexe.txt\"";
        QTest::newRow("lone surrogate, replaced") << QString(QChar(0xd800)) << QString::fromUtf8("\"\uFFFD\"");
        QTest::newRow("unassigned beyond the BMP") << QString::fromUcs4(U"\U000E0001") << "\"\\U000e0001\"";
        QTest::newRow("40 characters") << QString(40, 'y') << "\"" + QString(40, 'y') + "\"";
        QTest::newRow("41 characters") << QString(41, 'y') << "\"" + QString(40, 'y') + "\"... (41 characters)";
        QTest::newRow("long, counted by characters") << QString::fromUcs4(U"\U0001F600").repeated(50)
                                                     << "\"" + QString::fromUcs4(U"\U0001F600").repeated(40)
                                                            + "\"... (50 characters)";
    }
    void quotedForMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(::quotedForMessage(text), shown);
    }

    void writeSaysWhereItWent()
    {
        const SettingsWriteResult result = writeSceneSettings(SceneSettings{});
        QVERIFY(result.saved());
        QCOMPARE(result.location, settingsLocation());
        QCOMPARE(readSceneSettings().dynamicInterval, 60);
    }

    void writeFailureSaysWhereAndWhy_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("the file is a folder") << int(UnwritableStore::FileIsAFolder);
        QTest::newRow("its folder is a file") << int(UnwritableStore::FolderIsAFile);
    }
    // Flushed and checked: a store that cannot be written is reported with
    // its file and the reason, on stderr too, and nothing is changed.
    void writeFailureSaysWhereAndWhy()
    {
        QFETCH(int, kind);
        const UnwritableStore unwritable{UnwritableStore::Kind(kind)};
        const QString reason = kind == UnwritableStore::FileIsAFolder ? "it is a folder, not a file"
                                                                       : unwritable.blocker() + " is not a folder";
        SceneSettings settings;
        settings.tumble = true;
        StderrCapture capture;
        const SettingsWriteResult result = writeSceneSettings(settings);
        const QStringList lines = capture.finish();

        QVERIFY(!result.saved());
        QCOMPARE(result.location, settingsLocation());
        QCOMPARE(result.failure, reason);
        QCOMPARE(lines, QStringList{"Kelvora: the settings could not be saved to " + result.location + ": " + reason});
        QVERIFY(unwritable.untouched());
    }

    void storeIsTheTestsOwn()
    {
        QVERIFY(settingsLocation().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QVERIFY(settingsLocation().endsWith("/Kelvora.conf"));
    }
};

KELVORA_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
