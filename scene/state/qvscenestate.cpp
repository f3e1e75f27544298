#include "qvscenestate.h"

#include "logoentry.h"
#include "logopicture.h"
#include "logoprefetch.h"
#include "logorotation.h"
#include "mipchain.h"
#include "ownpicture.h"
#include "paintersorder.h"

#include <QTime>

#include <algorithm>

QvSceneState::QvSceneState(quint32 spriteSeed)
    : m_settings(readSceneSettings())
    , m_logoOrder(shuffledLogoOrder(logoCount(), m_settings.selectedRow(), logoOrderSeed()))
    , m_randomGenerator(spriteSeed)
{
    // Decoded on a thread of its own while the surface is being set up, so
    // that the first frame need not wait for it.
    prefetch(m_settings.selectedRow());
}

// The own picture, once the user has given one, takes its turn like any logo.
int QvSceneState::logoCount()
{
    return logoCatalogue.size() + (ownPictureProblem().isEmpty() ? 1 : 0);
}

quint32 QvSceneState::clockSeed()
{
    return quint32(std::max(0, QTime::currentTime().msecsSinceStartOfDay()));
}

void QvSceneState::start(int width)
{
    if (isStarted())
        return;
    // The first logo comes from the prefetch the constructor started.
    showLogo(m_settings.selectedRow(), width);
    m_clock.start();
}

void QvSceneState::setLogo(int row, int width)
{
    // The own picture may have been replaced since it was read: read it anew.
    if (row == ownPictureRow()) {
        m_pictureRow = -1;
        m_prefetch.reset();
    }
    showLogo(row, width);
}

void QvSceneState::showLogo(int row, int width)
{
    m_settings.select(row);
    showPicture(row);
    createSprites(width);
}

void QvSceneState::beginFrame()
{
    m_frameTime = double(m_clock.elapsed());
    ++m_frameCount;
    sortFarthestFirst(m_sprites);
}

void QvSceneState::endFrame()
{
    for (auto &sprite : m_sprites)
        sprite.advance(m_frameTime, m_randomGenerator);
    if (!m_settings.modeDynamic)
        return;
    const qint64 now = qint64(m_frameTime);
    const int interval = m_settings.dynamicInterval;
    showPicture(dynamicPick(m_logoOrder, now, interval));
    prefetch(dynamicPick(m_logoOrder, now + dynamicPeriodMs(interval), interval));
}

double QvSceneState::tumbleAngle() const
{
    return m_settings.tumble ? ::tumbleAngle(m_frameTime) : 0.0;
}

// Decoding a picture costs milliseconds, so it happens only when the row
// actually changes, and for dynamic mode's next pick ahead of time. A pick
// nobody could foresee (the dialog's) is decoded on the spot.
void QvSceneState::showPicture(int row)
{
    if (row == m_pictureRow)
        return;
    m_pictureLevels = m_prefetch && m_prefetch->row() == row ? m_prefetch->pictureLevels()
                                                             : mipChain(loadLogoPicture(row));
    m_picture = m_pictureLevels.value(0);
    m_pictureRow = row;
    for (auto &sprite : m_sprites)
        sprite.updateScale(m_picture);
}

void QvSceneState::prefetch(int row)
{
    if (row == m_pictureRow || (m_prefetch && m_prefetch->row() == row))
        return;
    m_prefetch = std::make_shared<LogoPrefetch>(row);
}

void QvSceneState::createSprites(int width)
{
    m_sprites = QVector<QvVisualWindow>(std::max(0, width) / 5 + 1);
    for (auto &sprite : m_sprites)
        sprite.initialize(m_picture, m_frameTime, m_randomGenerator);
}
