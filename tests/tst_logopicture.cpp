/*
 * Checks how logo pictures are found, scaled and loaded, including what comes back when loading
 * fails. Catalogue rows go through the path, size and load functions, and the results are compared
 * by size, by sampled pixels and by captured stderr. The decode counter and the once-per-row error
 * reports outlive a single test, so tests compare counter differences and depend on which bad rows
 * were asked for earlier.
 */
#include "kelvoratest.h"
#include "logoentry.h"
#include "logopicture.h"
#include "stderrcapture.h"

#include <QTemporaryFile>
#include <atomic>
#include <thread>
#include <vector>

// Returns the first row with this key, or -1 when no row has it, so callers must check before
// using the result.
static int rowOf(const QString &key)
{
    for (int row = 0; row < logoCatalogue.size(); ++row)
        if (logoCatalogue.at(row).key == key)
            return row;
    return -1;
}

class TestLogoPicture : public QObject
{
    Q_OBJECT

private slots:
    void scalesToWidth512_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("scaled");
        // The height is truncated, not rounded: 140 * 512 / 152 is 471.58 and gives 471.
        QTest::newRow("152x140") << QSize(152, 140) << QSize(512, 471);
        QTest::newRow("76x62") << QSize(76, 62) << QSize(512, 417);
        QTest::newRow("75x88") << QSize(75, 88) << QSize(512, 600);
        QTest::newRow("1817x1814") << QSize(1817, 1814) << QSize(512, 511);
        QTest::newRow("512x361 unchanged") << QSize(512, 361) << QSize(512, 361);
    }
    void scalesToWidth512()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, scaled);
        QImage picture(source, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const QImage result = scaledLogoPicture(picture);
        QCOMPARE(result.size(), scaled);
        // An opaque picture keeps its colour inside a transparent margin.
        QCOMPARE(result.pixelColor(scaled.width() / 2, scaled.height() / 2), QColor(Qt::red));
        // One pixel in from the left and bottom edges must still be transparent; for 512x471 the
        // samples are (1, 235) and (256, 469).
        QCOMPARE(qAlpha(result.pixel(1, scaled.height() / 2)), 0);
        QCOMPARE(qAlpha(result.pixel(scaled.width() / 2, scaled.height() - 2)), 0);
    }

    void plusKeysGoIntoThePathUnchanged()
    {
        const int row = rowOf("c++");
        // Rules out both the -1 of a missing key and row 0.
        QVERIFY(row > 0);
        QCOMPARE(logoPicturePath(row), QString(":/image/c++.png"));
        QCOMPARE(loadLogoPicture(row).width(), 512);
    }

    // A bad row or an unreadable picture gives a blank stand-in of the
    // usual width and one line on stderr per row, however often it is asked.
    void standIns()
    {
        QTemporaryFile garbage;
        QVERIFY(garbage.open());
        garbage.write("not a picture");
        garbage.close();

        StderrCapture capture;
        // Five loads name three distinct rows: -1, the catalogue size and 7. The braced list is
        // evaluated left to right, which fixes the order of the lines checked below. Loading -1 or
        // the catalogue size in an earlier test would use up their reports and lower the count.
        const QList<QImage> pictures = {loadLogoPicture(-1), loadLogoPicture(logoCatalogue.size()),
                                        loadLogoPicture(-1), loadLogoPictureFile(garbage.fileName(), 7),
                                        loadLogoPictureFile(garbage.fileName(), 7)};
        const QStringList lines = capture.finish();

        for (const QImage &picture : pictures) {
            QCOMPARE(picture.size(), QSize(512, 512));
            QCOMPARE(qAlpha(picture.pixel(100, 100)), 0);
        }
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).contains("logo -1 is not in the catalogue"));
        QVERIFY(lines.at(2).contains("logo 7 could not be loaded"));
        QVERIFY(scaledLogoPicture(QImage()).isNull());
    }

    // The size is known from the header alone, and is the size of the
    // decoded picture; only decoding counts.
    void sizeWithoutDecoding()
    {
        for (int row : {0, 1, logoCatalogue.size() - 1, -1, logoCatalogue.size()}) {
            const int before = logoPicturesDecoded();
            const QSize size = loadedLogoPictureSize(row);
            QCOMPARE(logoPicturesDecoded(), before);
            StderrCapture quiet;
            QCOMPARE(size, loadLogoPicture(row).size());
            QCOMPARE(logoPicturesDecoded(), before + (row >= 0 && row < logoCatalogue.size() ? 1 : 0));
        }
    }

    // Loaded on several threads at once, every picture is whole, every decode
    // is counted and each bad row is still reported once.
    void loadsOnSeveralThreads()
    {
        const int threads = 4;
        const QVector<int> rows{-11, 1, -12, logoCatalogue.size() - 1};
        // Loaded before the counter is read, so this decode stays out of the difference checked at
        // the end.
        const QImage expected = loadLogoPicture(1);
        const int before = logoPicturesDecoded();
        // Workers only count mismatches, because a failing QCOMPARE would return from the lambda
        // and not from the test.
        std::atomic<int> wrong{0};
        StderrCapture capture;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (int row : rows) {
                    const QImage picture = loadLogoPicture(row);
                    if (picture.width() != logoPictureWidth || (row == 1 && picture != expected))
                        ++wrong;
                }
            });
        // All workers must be joined before the capture ends and the totals are read; they also
        // hold references to these locals.
        for (std::thread &worker : workers)
            worker.join();
        const QStringList lines = capture.finish();

        QCOMPARE(wrong.load(), 0);
        // Two of the four rows are valid, so 4 threads give 8 decodes; the bad rows add none.
        QCOMPARE(logoPicturesDecoded() - before, threads * 2);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.filter("logo -11 ").size(), 1);
        QCOMPARE(lines.filter("logo -12 ").size(), 1);
    }
};

KELVORA_TEST_MAIN(TestLogoPicture)
#include "tst_logopicture.moc"
