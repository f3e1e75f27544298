#include "qvscenestate.h"

#include "logopicture.h"
#include "logoprefetch.h"
#include "ownpicture.h"
#include "paintersorder.h"

#include <algorithm>

QvSceneState::QvSceneState(const SceneSetup &setup)
    : m_settings(setup.settings)
    , m_logoOrder(shuffledLogoOrder(setup.logoCount(), m_settings.selectedRow(), setup.orderSeed))
    , m_randomGenerator(setup.spriteSeed)
{
    // Decoded on a thread of its own while the surface is being set up, so
    // that the first frame need not wait for it.
    prefetch(m_settings.selectedRow());
}

void QvSceneState::start(int width)
{
    if (isStarted())
        return;
    // The first logo comes from the prefetch the constructor started.
    showLogo(m_settings.selectedRow(), width);
    m_started = true;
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
    // A fresh pool is shown where it starts.
    m_frameShown = false;
}

void QvSceneState::advanceTo(double frameTime)
{
    if (m_frameShown)
        finishFrame();
    m_frameTime = frameTime;
    ++m_frameCount;
    m_frameShown = true;
    sortFarthestFirst(m_sprites);
}

void QvSceneState::finishFrame()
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
    m_prepared = m_prefetch && m_prefetch->row() == row ? m_prefetch->picture()
                                                        : preparePicture(loadLogoPicture(row));
    m_picture = m_prepared.levels.value(0);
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
