#pragma once

#include "logopicture.h"
#include "preparedpicture.h"

#include <QImage>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

// Decodes and scales one logo's picture and prepares it (its mip levels and
// outline) on a thread of its own, ahead of the frame that shows it, so that
// frame only uploads the texture. A prefetch dropped before it is done stops
// its decode early.
class LogoPrefetch
{
public:
    // Loads a row's picture; a load whose flag is set may stop and give a null image.
    using Loader = std::function<QImage(int row, const std::atomic<bool> *cancelled)>;

    explicit LogoPrefetch(int row, Loader load = loadLogoPicture);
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
