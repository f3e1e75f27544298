#pragma once

#include <QDate>
#include <QString>

// The compiler's date of this build, "Mmm dd yyyy" with the day padded by a
// space ("Jan  6 2022"); it follows SOURCE_DATE_EPOCH for reproducible builds.
QString buildDateText();

// An unknown month gives month 0 and so an invalid date; so does text that
// is not three words.
QDate parseBuildDate(const QString &text);

// "Built today, ...", "Built yesterday, ..." or "Built on ..., N days ago",
// N negative when the clock is behind the build.
QString buildLine(const QDate &built, const QDate &today);
