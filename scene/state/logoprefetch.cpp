/*
 * Fills a promise from a worker thread, started last because it uses the other members, and joins
 * it on destruction.
 */
#include "logoprefetch.h"

LogoPrefetch::LogoPrefetch(int row, Loader load)
    : m_row(row)
    , m_result(m_promise.get_future().share())
    , m_thread([this, load = std::move(load)] { m_promise.set_value(preparePicture(load(m_row, &m_cancelled))); })
{
}

LogoPrefetch::~LogoPrefetch()
{
    m_cancelled = true;
    m_thread.join();
}

PreparedPicture LogoPrefetch::picture() const
{
    return m_result.get();
}
