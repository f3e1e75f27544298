#include "kelvoratest.h"
#include "qtkelvora.h"
#include "settingsfixture.h"
#include "stderrcapture.h"

#include <QFile>

struct StoredState
{
    bool manualClose, lighting, modeDynamic, tumble;
    int dynamicInterval, mode;
};
Q_DECLARE_METATYPE(StoredState)

static StoredState stateOf(const QtKelvora &scene)
{
    return {scene.manualClose(), scene.lighting(), scene.modeDynamic(), scene.tumble(),
            scene.dynamicInterval(), scene.mode()};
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
        QTest::newRow("Dynamic text") << QVariantMap{{"Dynamic", "soon"}} << StoredState{false, false, true, false, 0, 0};
    }
    void reads()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(StoredState, expected);
        storeSettings(stored);
        QtKelvora scene;
        compareStates(stateOf(scene), expected);
    }

    void writesAllAndReadsThemBack()
    {
        storeSettings({{"Tumble", "true"}});
        {
            QtKelvora scene;
            scene.setManualClose(true);
            scene.setModeDynamic(false);
            scene.setDynamicInterval(900);
            scene.setLogo(logoCatalogue.size() - 1);
            scene.writeSettings();
        }
        QtKelvora reread;
        compareStates(stateOf(reread), {true, false, false, true, 900, logoCatalogue.size() - 1});

        // Bools are stored as the words true and false, numbers as numbers.
        QFile file(openSettingsStore()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        for (const char *line : {"ManualClose=true", "Lighting=false", "ModeDynamic=false", "Tumble=true",
                                 "Dynamic=900", "OwnPicture=false"})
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
        QTest::newRow("not a number") << QVariant("seven") << line.arg("seven");
        QTest::newRow("a number and more") << QVariant("7th") << line.arg("7th");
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

    void writeSaysWhereItWent()
    {
        const SettingsWriteResult result = writeSceneSettings(SceneSettings{});
        QVERIFY(result.saved());
        QCOMPARE(result.location, openSettingsStore()->fileName());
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
        QCOMPARE(lines, QStringList{"Kelvora: the settings could not be saved to " + result.location + ": " + reason});
        QVERIFY(unwritable.untouched());
    }

    void storeIsTheTestsOwn()
    {
        QVERIFY(openSettingsStore()->fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QVERIFY(openSettingsStore()->fileName().endsWith("/Kelvora.conf"));
    }
};

KELVORA_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
