#pragma once

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// The buffer swaps of a program started with this counter's environment,
// which preloads the swapcount library: read at any time while it runs.
class SwapCounter
{
public:
    SwapCounter() { QFile(path()).open(QIODevice::WriteOnly); }

    void addTo(QProcessEnvironment &environment) const
    {
        environment.insert(QStringLiteral("KELVORA_SWAP_COUNTER"), path());
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KELVORA_SWAP_COUNT_LIBRARY));
    }

    quint64 swaps() const
    {
        QFile file(path());
        quint64 swaps = 0;
        if (file.open(QIODevice::ReadOnly))
            file.read(reinterpret_cast<char *>(&swaps), sizeof swaps);
        return swaps;
    }

private:
    QString path() const { return m_folder.filePath(QStringLiteral("swaps")); }

    QTemporaryDir m_folder;
};
