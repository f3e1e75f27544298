#include "launchmode.h"

#include <QtTest>

Q_DECLARE_METATYPE(LaunchMode)

class TestLaunchMode : public QObject
{
    Q_OBJECT

private slots:
    void chooses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<LaunchMode>("mode");
        const QString program = QStringLiteral("Kelvora.scr");
        QTest::newRow("none") << QStringList{program} << LaunchMode::Settings;
        QTest::newRow("empty list") << QStringList{} << LaunchMode::Settings;
        QTest::newRow("/s") << QStringList{program, "/s"} << LaunchMode::Saver;
        QTest::newRow("/S") << QStringList{program, "/S"} << LaunchMode::Saver;
        QTest::newRow("-s") << QStringList{program, "-s"} << LaunchMode::Saver;
        QTest::newRow("/sx") << QStringList{program, "/sx"} << LaunchMode::Saver;
        QTest::newRow("s alone") << QStringList{program, "s"} << LaunchMode::Settings;
        QTest::newRow("empty argument") << QStringList{program, ""} << LaunchMode::Settings;
        QTest::newRow("/c") << QStringList{program, "/c"} << LaunchMode::Settings;
        QTest::newRow("/c:123") << QStringList{program, "/c:123"} << LaunchMode::Settings;
        QTest::newRow("/p 1234") << QStringList{program, "/p", "1234", "extra"} << LaunchMode::Preview;
        QTest::newRow("/P") << QStringList{program, "/P", "1234"} << LaunchMode::Preview;
        QTest::newRow("/a") << QStringList{program, "/a"} << LaunchMode::Settings;
        // Lower-cases to U+0131, outside Latin-1.
        QTest::newRow("/ı dotless") << QStringList{program, QString::fromUtf8("/\u0131")} << LaunchMode::Settings;
        QTest::newRow("/Σ greek") << QStringList{program, QString::fromUtf8("/\u03a3")} << LaunchMode::Settings;
        // Capital S with a caron lower-cases to U+0161, not to "s".
        QTest::newRow("/Š") << QStringList{program, QString::fromUtf8("/\u0160")} << LaunchMode::Settings;
        // Characters whose lower case is above U+00FF select settings, even
        // when a cut to one byte would read "s" or "p".
        // U+0172 lower-cases to U+0173, whose low byte is 's'.
        QTest::newRow("/\u0172 low byte s") << QStringList{program, QString(QChar(0x0172)).prepend('/')}
                                             << LaunchMode::Settings;
        QTest::newRow("/\u0173 low byte s") << QStringList{program, QString(QChar(0x0173)).prepend('/')}
                                             << LaunchMode::Settings;
        // U+0270 is its own lower case; its low byte is 'p'.
        QTest::newRow("/\u0270 low byte p") << QStringList{program, QString(QChar(0x0270)).prepend('/')}
                                             << LaunchMode::Settings;
        // Long s: its lower case is itself, but it case-folds to 's'.
        QTest::newRow("/\u017f long s") << QStringList{program, QString(QChar(0x017f)).prepend('/')}
                                         << LaunchMode::Settings;
    }
    void chooses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(LaunchMode, mode);
        QCOMPARE(launchModeFor(arguments), mode);
    }
};

QTEST_APPLESS_MAIN(TestLaunchMode)
#include "tst_launchmode.moc"
