#pragma once

#include <QVector>
#include <QtGlobal>

// Seed for the logo shuffle: the wall clock's nanoseconds, reduced to a
// valid Park-Miller state.
quint32 logoOrderSeed();
// Another valid seed after `seed`, for another scene of the same run.
quint32 nextLogoOrderSeed(quint32 seed);

// All rows 0 .. count-1 shuffled by a Park-Miller generator, with `first`
// moved to the front.
QVector<int> shuffledLogoOrder(int count, int first, quint32 seed);

// The row dynamic mode shows at `elapsedMs` of scene time. Intervals below
// one second count as one, so bad stored values cannot divide by zero.
int dynamicPick(const QVector<int> &order, qint64 elapsedMs, int intervalSeconds);

// How long dynamic mode shows each logo, with the same floor of one second.
qint64 dynamicPeriodMs(int intervalSeconds);

// Degrees the tumbling scene is rotated about the view axis at `frameTime` ms.
double tumbleAngle(double frameTime);
