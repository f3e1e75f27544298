#include "builddate.h"

#include <QCoreApplication>
#include <QDateTime>

QDate buildDate()
{
    return QDateTime::fromSecsSinceEpoch(KELVORA_SOURCE_DATE_EPOCH, Qt::UTC).date();
}

QString buildLine(const QDate &built, const QDate &today)
{
    if (!built.isValid() || !today.isValid())
        return QCoreApplication::translate("QtSettings", "Built on an unknown date");
    const QString date = built.toString(QStringLiteral("dddd, d MMMM yyyy"));
    const qint64 days = today.toJulianDay() - built.toJulianDay();
    if (days == 0)
        return QCoreApplication::translate("QtSettings", "Built today, %1").arg(date);
    if (days == 1)
        return QCoreApplication::translate("QtSettings", "Built yesterday, %1").arg(date);
    return QCoreApplication::translate("QtSettings", "Built on %1, %2 days ago").arg(date, QString::number(days));
}
