#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

// Clock ticks of CPU, user and system, that a process (/proc/<pid>) or one
// of its threads (/proc/<pid>/task/<tid>) has taken so far; -1 once it is
// gone.
inline qint64 cpuTicksIn(const QString &procFolder)
{
    QFile stat(procFolder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After the name in parentheses: state is field 3, utime 14 and stime 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

inline qint64 cpuTicksOf(qint64 pid)
{
    return cpuTicksIn(QStringLiteral("/proc/%1").arg(pid));
}

inline double secondsOfTicks(qint64 ticks)
{
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// How often this process's threads named `name` have been woken so far,
// each time one waited for something (voluntary context switches).
inline qint64 wakeUpsOfThreads(const QByteArray &name)
{
    const QString tasks = QStringLiteral("/proc/self/task/");
    qint64 wakeUps = 0;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + task + QStringLiteral("/comm")), status(tasks + task + QStringLiteral("/status"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name || !status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                wakeUps += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return wakeUps;
}
