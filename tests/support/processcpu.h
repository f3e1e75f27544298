#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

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

// The folders of a process's threads (/proc/<pid>/task/<tid>), each with
// the thread's name in `comm`.
inline QStringList threadFoldersOf(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task/").arg(pid);
    QStringList folders;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders.append(tasks + task);
    return folders;
}

inline QByteArray threadNameIn(const QString &threadFolder)
{
    QFile comm(threadFolder + QStringLiteral("/comm"));
    return comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
}

inline qint64 cpuTicksOf(qint64 pid)
{
    return cpuTicksIn(QStringLiteral("/proc/%1").arg(pid));
}

inline double secondsOfTicks(qint64 ticks)
{
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// CPU time in nanoseconds all of a process's threads have taken so far, as
// the scheduler counts it: exact, where clock ticks charge a whole tick to
// whichever thread the tick finds running, which makes a few short
// wake-ups weigh as much as a frame's drawing.
inline qint64 cpuNanosecondsOf(qint64 pid)
{
    qint64 nanoseconds = 0;
    for (const QString &thread : threadFoldersOf(pid)) {
        QFile schedstat(thread + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            nanoseconds += schedstat.readAll().split(' ').value(0).toLongLong();
    }
    return nanoseconds;
}

// How often this process's threads named `name` have been woken so far,
// each time one waited for something (voluntary context switches).
inline qint64 wakeUpsOfThreads(const QByteArray &name)
{
    qint64 wakeUps = 0;
    for (const QString &thread : threadFoldersOf(getpid())) {
        QFile status(thread + QStringLiteral("/status"));
        if (threadNameIn(thread) != name || !status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                wakeUps += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return wakeUps;
}
