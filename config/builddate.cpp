/*
 * Turns the build's epoch seconds into a UTC date and words its age for the user, in the
 * translation's pattern and the default locale's names.
 */
#include "builddate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

QDate buildDate()
{
    return QDateTime::fromSecsSinceEpoch(KELVORA_SOURCE_DATE_EPOCH, Qt::UTC).date();
}

QString buildLine(const QDate &built, const QDate &today)
{
    if (!built.isValid() || !today.isValid())
        return QCoreApplication::translate("QtSettings", "Built on an unknown date");
    //: The build line's date, as Qt's date patterns write it, in the language's own order.
    const QString date = QLocale().toString(built, QCoreApplication::translate("QtSettings", "dddd, d MMMM yyyy"));
    // Julian day numbers count calendar days across month and year ends: built on 31 December and
    // read on 2 January gives 2.
    const qint64 days = today.toJulianDay() - built.toJulianDay();
    if (days == 0)
        return QCoreApplication::translate("QtSettings", "Built today, %1").arg(date);
    if (days == 1)
        return QCoreApplication::translate("QtSettings", "Built yesterday, %1").arg(date);
    return QCoreApplication::translate("QtSettings", "Built on %1, %2 days ago").arg(date, QString::number(days));
}
