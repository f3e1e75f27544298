/*
 * Keeps the flight's state and moves it on, without drawing anything itself. start makes the
 * picture and sprites once; then each frame is bracketed by beginFrame, which fixes the time and
 * at times sorts, and endFrame, which advances the sprites and may change the picture. All of them
 * share m_frameTime, so one frame sees one time.
 */
#include "qvscenestate.h"

#include "logoentry.h"
#include "logopicture.h"
#include "logorotation.h"

#include <QTime>

#include <algorithm>

QvSceneState::QvSceneState(quint32 spriteSeed)
    : m_settings(readSceneSettings())
    , m_logoOrder(shuffledLogoOrder(logoCatalogue.size(), m_settings.mode, logoOrderSeed()))
    , m_randomGenerator(spriteSeed)
{
}

quint32 QvSceneState::clockSeed()
{
    return quint32(std::max(0, QTime::currentTime().msecsSinceStartOfDay()));
}

void QvSceneState::start(int width)
{
    if (isStarted())
        return;
    setLogo(m_settings.mode, width);
    m_clock.start();
}

void QvSceneState::setLogo(int row, int width)
{
    m_settings.mode = row;
    // Loaded before the sprites are made, as they take their scale from it.
    showPicture(row);
    createSprites(width);
}

void QvSceneState::beginFrame()
{
    m_frameTime = double(m_clock.elapsed());
    if (++m_frameCount % 10 == 0)
        sortSpritesByDepth();
}

void QvSceneState::endFrame()
{
    // Moved only now, so positions and order hold still between beginFrame and endFrame.
    for (auto &sprite : m_sprites)
        sprite.advance(m_frameTime, m_randomGenerator);
    if (m_settings.modeDynamic)
        showPicture(dynamicPick(m_logoOrder, qint64(m_frameTime), m_settings.dynamicInterval));
}

double QvSceneState::tumbleAngle() const
{
    // The :: picks the free function; the plain name would find this method, which takes no
    // argument.
    return m_settings.tumble ? ::tumbleAngle(m_frameTime) : 0.0;
}

// Decoding a picture costs milliseconds, so it happens only when the row
// actually changes.
void QvSceneState::showPicture(int row)
{
    if (row == m_pictureRow)
        return;
    m_picture = loadLogoPicture(row);
    m_pictureRow = row;
    for (auto &sprite : m_sprites)
        sprite.updateScale(m_picture);
}

void QvSceneState::createSprites(int width)
{
    // A negative width counts as 0 and still gives one sprite; 1920 gives 385.
    m_sprites = QVector<QvVisualWindow>(std::max(0, width) / 5 + 1);
    for (auto &sprite : m_sprites)
        sprite.initialize(m_picture, m_frameTime, m_randomGenerator);
}

void QvSceneState::sortSpritesByDepth()
{
    // Far to near, so that blending sees what lies behind.
    std::sort(m_sprites.begin(), m_sprites.end(), [](const auto &a, const auto &b) {
        return a.position().length() > b.position().length();
    });
}
