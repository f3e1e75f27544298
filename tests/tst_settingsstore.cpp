/*
 * Checks the round trip of the scene's settings through Kelvora.conf: what a read makes of good,
 * odd and broken content, what a write leaves in the file, and what both say on stderr. Most tests
 * fill the store first, through storeSettings() or as raw bytes, then read it back through
 * readSceneSettings() or through a QtKelvora built from readSceneSetup(). StderrCapture stands
 * around the call under test, so that its messages can be compared line by line. The store file is
 * shared by the test functions, so a test that depends on its content has to write that content
 * before reading.
 */
#include "kelvoratest.h"
#include "logoentry.h"
#include "messagetext.h"
#include "qtkelvora.h"
#include "settingsfixture.h"
#include "stderrcapture.h"

#include <QFile>

// The stored settings that the tests compare, copied out of SceneSettings. Rows fill it by
// position, so a changed member order changes the meaning of each brace list below.
struct StoredState
{
    // Four bools come first, then the seconds and the logo row: {false, false, true, false, 60, 0}
    // means modeDynamic on, a 60 second interval and logo 0.
    bool manualClose, lighting, modeDynamic, tumble;
    int dynamicInterval, mode;
};
// QTest keeps column values in QVariants, so addColumn and QFETCH need the struct known as a
// metatype.
Q_DECLARE_METATYPE(StoredState)

static StoredState stateOf(const QtKelvora &scene)
{
    const SceneSettings settings = scene.settings();
    return {settings.manualClose, settings.lighting, settings.modeDynamic, settings.tumble,
            settings.dynamicInterval, settings.mode};
}

// Compares member by member, so that a failure names the setting that differs. QCOMPARE leaves a
// function by a plain return, hence the void result; on a failure it ends this helper and not the
// test that called it.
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
    // The length is given because the bytes begin with zeros, where a QByteArray made from the
    // bare literal would end.
    const QByteArray list("\0\0\0\t\0\0\0\x01", 8);  // a QVariantList of one entry
    const QByteArray five("\0\0\0\x02\0\0\0\x05", 8);  // an int
    // Each list holds the next one as its one entry and the int closes the innermost, so depth 2
    // gives list, list, int: 24 bytes inside the parentheses.
    return "[General]\nMode=5\nOther=@Variant(" + list.repeated(depth) + five + ")\n";
}

// Puts bytes into the store's file without going through QSettings, which would escape them or
// refuse to produce them. The QFile closes on return, so the content is on its way to disk before
// the caller reads it.
static void writeStoreFile(const QByteArray &content)
{
    QFile file(openSettingsStore()->fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The _data functions give the rows, and the function of the same name without the suffix runs
// once for each of them.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the keys put into the store and the state the scene must then have. A key
    // missing from the row has to come out as its default.
    void reads_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<StoredState>("expected");
        // Taken from the catalogue, so that the rows at its upper edge stay right when logos are
        // added.
        const int lastRow = logoCatalogue.size() - 1;
        QTest::newRow("empty store: defaults") << QVariantMap{} << StoredState{false, false, true, false, 60, 0};
        // A stored word counts as a bool, and the five keys left out keep their defaults.
        QTest::newRow("only Tumble, as text") << QVariantMap{{"Tumble", "true"}}
                                              << StoredState{false, false, true, true, 60, 0};
        QTest::newRow("all six") << QVariantMap{{"ManualClose", true}, {"Lighting", true},
                                                {"ModeDynamic", false}, {"Tumble", true},
                                                {"Dynamic", 5}, {"Mode", lastRow}}
                                 << StoredState{true, true, false, true, 5, lastRow};
        QTest::newRow("bools as numbers") << QVariantMap{{"Lighting", 1}, {"ModeDynamic", 0}}
                                          << StoredState{false, true, false, false, 60, 0};
        // QVariant reads text as true unless it is empty, "0" or "false" in any case, so "yes
        // please" switches the lighting on.
        QTest::newRow("bool as other text") << QVariantMap{{"Lighting", "yes please"}, {"ModeDynamic", "false"}}
                                            << StoredState{false, true, false, false, 60, 0};
        QTest::newRow("Mode negative") << QVariantMap{{"Mode", -1}} << StoredState{false, false, true, false, 60, 0};
        // Rows run from 0 to lastRow. One more is already outside and falls back to logo 0, as a
        // negative number does.
        QTest::newRow("Mode past the table") << QVariantMap{{"Mode", lastRow + 1}}
                                             << StoredState{false, false, true, false, 60, 0};
        QTest::newRow("Mode not a number") << QVariantMap{{"Mode", "seven"}}
                                           << StoredState{false, false, true, false, 60, 0};
        // Kept as stored; every use for timing treats it as at least 1.
        QTest::newRow("Dynamic zero") << QVariantMap{{"Dynamic", 0}} << StoredState{false, false, true, false, 0, 0};
        // The largest value a 32-bit int holds has to come through the read unchanged, with no
        // clamping.
        QTest::newRow("Dynamic huge") << QVariantMap{{"Dynamic", 2147483647}}
                                      << StoredState{false, false, true, false, 2147483647, 0};
        QTest::newRow("Dynamic text: the default") << QVariantMap{{"Dynamic", "soon"}}
                                                   << StoredState{false, false, true, false, 60, 0};
    }
    // Goes through a whole QtKelvora, so the test covers the way from the file into the scene and
    // back out of settings().
    void reads()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(StoredState, expected);
        storeSettings(stored);
        QtKelvora scene(readSceneSetup());
        compareStates(stateOf(scene), expected);
    }

    // Changes some settings, writes them and reads them into a second scene. Tumble comes from the
    // store and Lighting from the defaults; neither is touched in between, yet both must be
    // written too.
    void writesAllAndReadsThemBack()
    {
        storeSettings({{"Tumble", "true"}});
        {
            // The first scene lives in a block of its own and is gone before the second one reads
            // the file.
            QtKelvora scene(readSceneSetup());
            SceneSettings settings = scene.settings();
            settings.manualClose = true;
            settings.modeDynamic = false;
            settings.dynamicInterval = 900;
            settings.select(logoCatalogue.size() - 1);
            scene.setSettings(settings);
            // The values are taken back from the scene, not from the local copy, so setSettings()
            // is part of what is checked.
            writeSceneSettings(scene.settings());
        }
        QtKelvora reread(readSceneSetup());
        compareStates(stateOf(reread), {true, false, false, true, 900, logoCatalogue.size() - 1});

        // Bools are stored as the words true and false, numbers as numbers.
        QFile file(openSettingsStore()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // OwnPicture and Span are never set here; a write has to put them into the file all the
        // same.
        for (const char *line : {"ManualClose=true", "Lighting=false", "ModeDynamic=false", "Tumble=true",
                                 "Dynamic=900", "OwnPicture=false", "Span=false"})
            QVERIFY2(text.contains(line), line);
        // "ModeDynamic=false" cannot satisfy this search, because there the equals sign does not
        // follow "Mode" directly.
        QVERIFY(text.contains("Mode=" + QByteArray::number(logoCatalogue.size() - 1)));
    }

    // An empty line in a row means that the value is good and nothing may appear on stderr.
    // Numbers stand bare in the message, text stands in quotes.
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
        // The whole text has to be a number; the leading 7 does not make this logo 7.
        QTest::newRow("a number and more") << QVariant("7th") << line.arg("\"7th\"");
    }
    // Whatever is wrong with it, one line says so and the first logo shows.
    void modeThatNamesNoLogoIsReported()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, line);
        storeSettings({{"Mode", stored}});
        // Started after the store is filled, so the captured lines come from the read alone.
        StderrCapture capture;
        const SceneSettings read = readSceneSettings();
        const QStringList lines = capture.finish();
        QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
        // A good value must arrive as stored, a reported one must turn into logo 0.
        QCOMPARE(read.mode, line.isEmpty() ? stored.toInt() : 0);
    }

    // Only what does not convert to a number is reported. A number below 1 is kept without a
    // message, so -3 is expected back as -3.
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
        QFile file(openSettingsStore()->fileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Read as Latin-1 (0x9b is a control character then); \n, \r and \t
        // are the format's own escapes.
        file.write("[General]\n"
                   "Mode=7\x1b[2J\x07\\n\\r\\trm -rf\x9b\x7f\\\\\n"
                   "Dynamic=" + QByteArray(60, 'x') + "\x1b]0:title\x07\n");
        // The QFile stays in scope during the read, so it has to be closed here for its buffered
        // bytes to reach the file.
        file.close();
        StderrCapture capture;
        const SceneSettings read = readSceneSettings();
        const QStringList lines = capture.finish();
        // Dynamic is reported before Mode although the file has them the other way round. Its
        // value is 60 x, one escape byte, the 8 characters of "]0:title" and one bell byte: 70 in
        // all, of which the first 40 are shown.
        QCOMPARE(lines, (QStringList{
            "Kelvora: stored Dynamic \"" + QString(40, 'x') + "\"... (70 characters) is not a number of seconds; "
            "changing the logo every 60 seconds",
            "Kelvora: stored Mode \"7\\x1b[2J\\x07\\n\\r\\trm -rf\\x9b\\x7f\\\\\" is not a logo of this "
            "version; showing logo 0"}));
        QCOMPARE(read.mode, 0);
        QCOMPARE(read.dynamicInterval, 60);
    }

    // Each row pairs a file with the reason both the read and the write must give. Both files hold
    // a valid Mode=5, which must not be taken over on its own.
    void storeThatCannotBeReadGivesTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // Qt throws on a list that claims 2^31 - 1 entries, before reading one.
        QTest::newRow("a list claiming 2^31 - 1 entries")
            << QByteArray("[General]\nMode=5\nOther=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n")
            << "a value in it is too large to load";
        // Read, these overflowed the stack.
        QTest::newRow("lists nested 30000 deep") << nestedLists(30000)
                                                 << "it is larger than 16 KiB, far more than Kelvora writes";
    }
    // Whatever the file holds, the program starts with the defaults and says
    // why; a write fails with the same reason and leaves the file alone.
    void storeThatCannotBeReadGivesTheDefaults()
    {
        // The read comes first and has to end in defaults; then a write to the same file is tried.
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        writeStoreFile(content);
        const QString file = openSettingsStore()->fileName();
        StderrCapture capture;
        const SceneSettings read = readSceneSettings();
        // The sanitizer build adds a warning of the failed allocation.
        QCOMPARE(capture.finish().filter("Kelvora: "),
                 QStringList{"Kelvora: the settings in " + file + " cannot be read: " + reason + "; using the defaults"});
        QCOMPARE(read.mode, 0);
        QCOMPARE(read.modeDynamic, true);
        QCOMPARE(read.dynamicInterval, 60);

        // Differs from the defaults in one setting, so there is something to save when the write
        // is refused.
        SceneSettings changed;
        changed.tumble = true;
        // Takes the write's own stderr lines, which are dropped; the reason is checked through the
        // result instead.
        StderrCapture quiet;
        const SettingsWriteResult written = writeSceneSettings(changed);
        quiet.finish();
        QCOMPARE(written.failure, reason);
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // Byte for byte the same: a refused write must not truncate or rewrite the file.
        QCOMPARE(stored.readAll(), content);
    }

    // The deepest nesting a file of the size read can hold is read unharmed.
    void deepestNestingReadIsHarmless()
    {
        // With depth 0 the content is 42 bytes, so (16384 - 42) / 8 gives 2042 levels and a file
        // of 16378 bytes. One level more would make 16386 and pass the limit.
        const int depth = (16 * 1024 - nestedLists(0).size()) / 8;
        QVERIFY(nestedLists(depth).size() <= 16 * 1024);
        writeStoreFile(nestedLists(depth));
        StderrCapture capture;
        // The defaults would give 0, so 5 shows that the file was really loaded.
        QCOMPARE(readSceneSettings().mode, 5);
        QCOMPARE(capture.finish(), QStringList());
    }

    // Pairs of raw text and its quoted form: printable characters stay, others become escapes, and
    // what lies beyond 40 characters is cut and counted.
    void quotedForMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "seven" << "\"seven\"";
        QTest::newRow("empty") << "" << "\"\"";
        QTest::newRow("quote and backslash") << "a\"b\\c" << "\"a\\\"b\\\\c\"";
        QTest::newRow("line breaks and tab") << "a\nb\r\tc" << "\"a\\nb\\r\\tc\"";
        // Control characters get two hex digits, also those from U+0080 to U+009F, which take two
        // bytes in UTF-8.
        QTest::newRow("controls") << QString::fromUtf8("\x01\x1b\x7f\u0085\u009b") << "\"\\x01\\x1b\\x7f\\x85\\x9b\"";
        QTest::newRow("printable beyond ASCII") << QString::fromUtf8("Zw\u00f6lf \u65e5 \U0001F600")
                                               << QString::fromUtf8("\"Zw\u00f6lf \u65e5 \U0001F600\"");
        QTest::newRow("line and paragraph separators") << QString::fromUtf8("a\u2028b\u2029")
                                                       << "\"a\\u2028b\\u2029\"";
        QTest::newRow("direction override") << QString::fromUtf8("\u202Eexe.txt") << "\"\\u202eexe.txt\"";
        QTest::newRow("lone surrogate, replaced") << QString(QChar(0xd800)) << QString::fromUtf8("\"\uFFFD\"");
        // Beyond the BMP the escape has a capital U and eight digits, where the rows above need
        // four.
        QTest::newRow("unassigned beyond the BMP") << QString::fromUcs4(U"\U000E0001") << "\"\\U000e0001\"";
        QTest::newRow("40 characters") << QString(40, 'y') << "\"" + QString(40, 'y') + "\"";
        QTest::newRow("41 characters") << QString(41, 'y') << "\"" + QString(40, 'y') + "\"... (41 characters)";
        // Each of these characters takes two UTF-16 units. Counting units would cut after 20 of
        // them and report 100.
        QTest::newRow("long, counted by characters") << QString::fromUcs4(U"\U0001F600").repeated(50)
                                                     << "\"" + QString::fromUcs4(U"\U0001F600").repeated(40)
                                                            + "\"... (50 characters)";
    }
    void quotedForMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The leading colons are needed: inside the class the plain name means this test function.
        QCOMPARE(::quotedForMessage(text), shown);
    }

    void writeSaysWhereItWent()
    {
        const SettingsWriteResult result = writeSceneSettings(SceneSettings{});
        QVERIFY(result.saved());
        QCOMPARE(result.location, openSettingsStore()->fileName());
        QCOMPARE(readSceneSettings().dynamicInterval, 60);
    }

    // The kind travels as an int, which needs no metatype declaration, and is cast back in the
    // test.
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
        // When the folder is the obstacle, the reason names the blocking path, not the settings
        // file.
        const QString reason = kind == UnwritableStore::FileIsAFolder ? "it is a folder"
                                                                       : unwritable.blocker() + " is not a folder";
        SceneSettings settings;
        settings.tumble = true;
        StderrCapture capture;
        const SettingsWriteResult result = writeSceneSettings(settings);
        const QStringList lines = capture.finish();

        QVERIFY(!result.saved());
        QCOMPARE(result.location, openSettingsStore()->fileName());
        QCOMPARE(result.failure, reason);
        // The line on stderr and the returned result must agree on both place and reason.
        QCOMPARE(lines, QStringList{"Kelvora: the settings could not be saved to " + result.location + ": " + reason});
        QVERIFY(unwritable.untouched());
    }

    // The tests above overwrite and block the store's file, so its path has to lie under the
    // configuration folder set for the run.
    void storeIsTheTestsOwn()
    {
        QVERIFY(openSettingsStore()->fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QVERIFY(openSettingsStore()->fileName().endsWith("/Kelvora.conf"));
    }
};

KELVORA_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
