/*
 * Checks the order in which logos are shown, the choice of the current one from elapsed time, and
 * the tumbling angle. A seed and a first row produce a permutation of the rows, and the time
 * divided by the interval selects a position in such an order. The functions are called with fixed
 * inputs, apart from the generated seed, which is only checked for its range.
 */
#include "logorotation.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

class TestLogoRotation : public QObject
{
    Q_OBJECT

private slots:
    void orderIsAPermutationWithTheSelectedLogoFirst_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("first row") << 274 << 0 << 1u;
        QTest::newRow("row 5") << 274 << 5 << 123456u;
        QTest::newRow("last row") << 274 << 273 << 2147483646u;
        QTest::newRow("one row") << 1 << 0 << 42u;
    }
    void orderIsAPermutationWithTheSelectedLogoFirst()
    {
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(quint32, seed);
        QVector<int> order = shuffledLogoOrder(count, first, seed);
        QCOMPARE(order.size(), count);
        QCOMPARE(order.first(), first);
        // Sorting destroys the order, so the first entry is checked before it. A sorted result of
        // 0 to count - 1 proves that no row is missing or repeated.
        std::sort(order.begin(), order.end());
        for (int i = 0; i < count; ++i)
            QCOMPARE(order.at(i), i);
    }

    void orderIsShuffledAndFollowsTheSeed()
    {
        const QVector<int> a = shuffledLogoOrder(274, 0, 1000), b = shuffledLogoOrder(274, 0, 1000);
        QCOMPARE(a, b);
        QVERIFY(a != shuffledLogoOrder(274, 0, 1001));
        QVector<int> identity(274);
        std::iota(identity.begin(), identity.end(), 0);
        // Both lists start with 0, so they can differ only if the remaining rows were shuffled.
        QVERIFY(a != identity);
    }

    void seedIsAValidGeneratorState()
    {
        const quint32 seed = logoOrderSeed();
        QVERIFY(seed >= 1 && seed < 2147483647u);
    }

    void dynamicPick_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("position");
        // Must equal the length of the order used in dynamicPick(), since the wrapped positions
        // are worked out from it.
        const int n = 7;
        QTest::newRow("start") << qint64(0) << 60 << 0;
        QTest::newRow("59999 ms") << qint64(59999) << 60 << 0;
        QTest::newRow("60000 ms") << qint64(60000) << 60 << 1;
        QTest::newRow("wraps after n intervals") << qint64(n) * 60000 << 60 << 0;
        // 600005 ms / 60000 is 10 whole intervals, and 10 % 7 is position 3.
        QTest::newRow("one more") << qint64(n + 3) * 60000 + 5 << 60 << 3;
        QTest::newRow("interval 0 counts as 1 s") << qint64(2500) << 0 << 2;
        QTest::newRow("negative interval counts as 1 s") << qint64(4000) << -30 << 4;
        QTest::newRow("huge interval") << qint64(1) << std::numeric_limits<int>::max() << 0;
        // The interval count is far beyond the range of int, so the remainder has to be taken
        // before narrowing.
        QTest::newRow("months of running") << std::numeric_limits<qint64>::max() / 2 << 1
                                           << int(std::numeric_limits<qint64>::max() / 2 / 1000 % n);
    }
    void dynamicPick()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(int, interval);
        QFETCH(int, position);
        const QVector<int> order = {4, 2, 6, 0, 1, 5, 3};
        // The leading :: is needed because this slot hides the free function of the same name.
        QCOMPARE(::dynamicPick(order, elapsedMs, interval), order.at(position));
    }

    void tumble()
    {
        // The expected values fit a sine of amplitude 30 with its peak at about 3141.6 and its
        // trough at three times that.
        const double quarterPeriod = M_PI / 0.001;
        QVERIFY(qAbs(tumbleAngle(quarterPeriod) - 30.0) < 1e-9);
        QVERIFY(qAbs(tumbleAngle(3 * quarterPeriod) + 30.0) < 1e-9);
        QCOMPARE(tumbleAngle(0), 0.0);
    }
};

QTEST_APPLESS_MAIN(TestLogoRotation)
#include "tst_logorotation.moc"
