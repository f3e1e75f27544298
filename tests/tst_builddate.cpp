#include "builddate.h"

#include <QRegularExpression>
#include <QtTest>

// Day and month names follow the system locale: the test runs under LC_ALL=C.
class TestBuildDate : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("padded day") << "Jan  6 2022" << QDate(2022, 1, 6);
        QTest::newRow("two-digit day") << "Dec 25 2023" << QDate(2023, 12, 25);
        QTest::newRow("leap day") << "Feb 29 2024" << QDate(2024, 2, 29);
        QTest::newRow("unknown month") << "Foo  6 2022" << QDate();
        QTest::newRow("no clock") << "??? ?? ????" << QDate();
        QTest::newRow("a day too many") << "Feb 30 2023" << QDate();
        QTest::newRow("two words") << "Jan 2022" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(parseBuildDate(text), date);
    }

    void thisBuildsDate()
    {
        QVERIFY(QRegularExpression("^[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}$").match(buildDateText()).hasMatch());
        QVERIFY(parseBuildDate(buildDateText()).isValid());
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
