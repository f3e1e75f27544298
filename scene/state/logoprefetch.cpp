#include "logoprefetch.h"

#include "logopicture.h"

LogoPrefetch::LogoPrefetch(int row)
    : m_row(row)
    , m_result(m_promise.get_future().share())
    , m_thread([this] { m_promise.set_value(preparePicture(loadLogoPicture(m_row, &m_cancelled))); })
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
