// Times the loading of logo pictures: one loadLogoPicture() call per row
// (decode from the compiled-in resource and smooth scaling to 512 wide),
// then the median and maximum of those calls and the time for all rows.
// Not a test: prints numbers only.
#include "logoentry.h"
#include "logopicture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QVector>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int rows = logoCatalogue.size();
    loadLogoPicture(0);  // registers the resources; not timed

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QVector<double> calls;
    double bestAll = 1e300;
    int slowestRow = 0;
    double slowest = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer all;
        all.start();
        for (int i = 0; i < rows; ++i) {
            QElapsedTimer one;
            one.start();
            const QImage picture = loadLogoPicture(i);
            const double ms = one.nsecsElapsed() / 1e6;
            if (picture.width() != logoPictureWidth)
                std::fprintf(stderr, "row %d: width %d\n", i, picture.width());
            calls.append(ms);
            if (ms > slowest) {
                slowest = ms;
                slowestRow = i;
            }
        }
        bestAll = std::min(bestAll, all.nsecsElapsed() / 1e6);
    }
    std::sort(calls.begin(), calls.end());
    std::printf("rows: %d, rounds: %d\n", rows, rounds);
    std::printf("one call: median %.2f ms, max %.2f ms (row %d, %s)\n", calls.at(calls.size() / 2), slowest,
                slowestRow, qPrintable(logoCatalogue.at(slowestRow).key));
    std::printf("all rows: %.1f ms (best round)\n", bestAll);
    return 0;
}
