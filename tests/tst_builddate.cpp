#include "builddate.h"

#include <QtTest>

// Day and month names follow the system locale: the test runs under LC_ALL=C.
class TestBuildDate : public QObject
{
    Q_OBJECT

private slots:
    // The day of the build's time in UTC, as CMake wrote it: the test runs
    // in a time zone 14 hours ahead, where the day differs most of the time.
    void thisBuildsDate()
    {
        QCOMPARE(buildDate(), QDate::fromString(QStringLiteral(KELVORA_BUILD_DAY), Qt::ISODate));
    }

    void line_data()
    {
        QTest::addColumn<QDate>("built");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("line");
        const QDate built(2022, 1, 6);
        QTest::newRow("today") << built << built << "Built today, Thursday, 6 January 2022";
        QTest::newRow("yesterday") << built << built.addDays(1) << "Built yesterday, Thursday, 6 January 2022";
        QTest::newRow("yesterday across a year")
            << QDate(2021, 12, 31) << QDate(2022, 1, 1) << "Built yesterday, Friday, 31 December 2021";
        QTest::newRow("two days") << built << built.addDays(2) << "Built on Thursday, 6 January 2022, 2 days ago";
        QTest::newRow("a thousand days")
            << built << built.addDays(1000) << "Built on Thursday, 6 January 2022, 1000 days ago";
        QTest::newRow("clock behind the build")
            << built << built.addDays(-3) << "Built on Thursday, 6 January 2022, -3 days ago";
        QTest::newRow("unknown build date") << QDate() << built << "Built on an unknown date";
    }
    void line()
    {
        QFETCH(QDate, built);
        QFETCH(QDate, today);
        QFETCH(QString, line);
        QCOMPARE(buildLine(built, today), line);
    }
};

QTEST_APPLESS_MAIN(TestBuildDate)
#include "tst_builddate.moc"
