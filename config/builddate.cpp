#include "builddate.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

QString buildDateText()
{
    return QString::fromLatin1(__DATE__);
}

QDate parseBuildDate(const QString &text)
{
    static const QHash<QString, int> months = {
        {"Jan", 1}, {"Feb", 2}, {"Mar", 3}, {"Apr", 4},  {"May", 5},  {"Jun", 6},
        {"Jul", 7}, {"Aug", 8}, {"Sep", 9}, {"Oct", 10}, {"Nov", 11}, {"Dec", 12},
    };
    QStringList parts = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    parts.removeAll(QString());
    if (parts.size() != 3)
        return QDate();
    return QDate(parts.at(2).toInt(), months.value(parts.at(0), 0), parts.at(1).toInt());
}

QString buildLine(const QDate &built, const QDate &today)
{
    // A compiler without a clock writes "??? ?? ????".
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
