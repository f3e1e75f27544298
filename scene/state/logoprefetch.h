#pragma once

#include "preparedpicture.h"

#include <atomic>
#include <future>
#include <thread>

// Decodes and scales one logo's picture and prepares it (its mip levels and
// outline) on a thread of its own, ahead of the frame that shows it, so that
// frame only uploads the texture. A prefetch dropped before it is done stops
// its decode early.
class LogoPrefetch
{
public:
    explicit LogoPrefetch(int row);
    ~LogoPrefetch();
    LogoPrefetch(const LogoPrefetch &) = delete;
    LogoPrefetch &operator=(const LogoPrefetch &) = delete;

    int row() const { return m_row; }
    // The prepared picture, waiting for the decode if it is still running.
    PreparedPicture picture() const;

private:
    const int m_row;
    std::atomic<bool> m_cancelled{false};
    std::promise<PreparedPicture> m_promise;
    std::shared_future<PreparedPicture> m_result;
    std::thread m_thread;
};
