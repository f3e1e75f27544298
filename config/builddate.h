#pragma once

#include <QDate>
#include <QString>

// The day of this build's time (SOURCE_DATE_EPOCH, or the last commit's
// time), in UTC, so that every rebuild of one commit shows the same date.
QDate buildDate();

// "Built today, ...", "Built yesterday, ..." or "Built on ..., N days ago",
// N negative when the clock is behind the build.
QString buildLine(const QDate &built, const QDate &today);
