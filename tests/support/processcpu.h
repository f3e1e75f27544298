#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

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

// CPU time in nanoseconds that a thread (/proc/<pid>/task/<tid>) has taken
// so far, as the scheduler counts it: exact, where clock ticks charge a
// whole tick to whichever thread the tick finds running, which makes a few
// short wake-ups weigh as much as a frame's drawing; 0 once it is gone.
inline qint64 cpuNanosecondsIn(const QString &threadFolder)
{
    QFile schedstat(threadFolder + QStringLiteral("/schedstat"));
    return schedstat.open(QIODevice::ReadOnly) ? schedstat.readAll().split(' ').value(0).toLongLong() : 0;
}

// The same for all of a process's threads.
inline qint64 cpuNanosecondsOf(qint64 pid)
{
    qint64 nanoseconds = 0;
    for (const QString &thread : threadFoldersOf(pid))
        nanoseconds += cpuNanosecondsIn(thread);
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
