/*
 * Makes list icons that put off decoding until the first paint or pixmap request. logoIcon() fills
 * a shared state with a size worked out from the picture's header, and size queries are answered
 * from that; made() later decodes, scales and keeps the icon. Clones share the state by pointer,
 * so one decode serves them all. Nothing locks the state, so the copies of an icon must stay on
 * one thread.
 */
#include "logoicon.h"

#include "logopicture.h"

#include <QIconEngine>
#include <QPixmap>

#include <memory>

namespace {

// Shared by every copy of one icon.
struct LogoIconState
{
    int row;
    int side;
    QSize size;  // of the icon's one pixmap
    QIcon made;  // null until first drawn
};

class LogoIconEngine : public QIconEngine
{
public:
    explicit LogoIconEngine(std::shared_ptr<LogoIconState> state) : m_state(std::move(state)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }

    // As an icon of one pixmap answers: its size, shrunk to fit if larger.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // A 64 x 32 pixmap asked for at 32 x 32 answers 32 x 16; asked for at 100 x 100 it stays
        // 64 x 32.
        QSize actual = m_state->size;
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        return {m_state->size};
    }

    QIconEngine *clone() const override { return new LogoIconEngine(m_state); }

private:
    const QIcon &made()
    {
        if (m_state->made.isNull()) {
            const QPixmap picture = QPixmap::fromImage(loadLogoPicture(m_state->row))
                                        .scaled(m_state->side, m_state->side, Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation);
            m_state->made = QIcon(picture);
            m_state->size = picture.size();
        }
        return m_state->made;
    }

    std::shared_ptr<LogoIconState> m_state;
};

// What QPixmap::scaled() gives for a picture of this size.
QSize fittedSize(const QSize &picture, int side)
{
    const QSize fitted = picture.scaled(side, side, Qt::KeepAspectRatio);
    // Very flat pictures would round to nothing: 512 x 2 fitted to 64 gives a height of 0, raised
    // to 1.
    return QSize(qMax(fitted.width(), 1), qMax(fitted.height(), 1));
}

} // namespace

QIcon logoIcon(int row, int side)
{
    auto state = std::make_shared<LogoIconState>(
        LogoIconState{row, side, fittedSize(loadedLogoPictureSize(row), side), QIcon()});
    return QIcon(new LogoIconEngine(std::move(state)));
}
