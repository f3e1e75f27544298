#pragma once

#include <QImage>
#include <QVector>

#include <atomic>
#include <future>
#include <thread>

// Decodes and scales one logo's picture and makes its mip levels on a thread of its own, ahead of
// the frame that shows it, so that frame only uploads the texture. A
// prefetch dropped before it is done stops its decode early.
class LogoPrefetch
{
public:
    explicit LogoPrefetch(int row);
    ~LogoPrefetch();
    LogoPrefetch(const LogoPrefetch &) = delete;
    LogoPrefetch &operator=(const LogoPrefetch &) = delete;

    int row() const { return m_row; }
    // The picture's mip levels (mipChain), waiting for the decode if it is
    // still running.
    QVector<QImage> pictureLevels() const;

private:
    const int m_row;
    std::atomic<bool> m_cancelled{false};
    std::promise<QVector<QImage>> m_promise;
    std::shared_future<QVector<QImage>> m_result;
    std::thread m_thread;
};
