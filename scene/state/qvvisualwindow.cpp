/*
 * Flies one sprite by its age: each frame adds age times speed to the depth, and a sprite past the
 * viewer starts over with fresh draws.
 */
#include "qvvisualwindow.h"

#include "spritemotion.h"

#include <QImage>
#include <QRandomGenerator>

void QvVisualWindow::initialize(const QImage &picture, double frameTime, QRandomGenerator &random)
{
    updateScale(picture);
    // Sets the start time to now, so the earlier one below has to come after it.
    respawn(frameTime, random);
    // Start as if already under way, so the pool does not move in step.
    m_startTime = frameTime - random.bounded(10000.0);
}

void QvVisualWindow::respawn(double frameTime, QRandomGenerator &random)
{
    m_startTime = frameTime;
    m_speed = SpriteMotion::speedFromDraw(random.bounded(1000.0));
    // Drawn in separate statements because the evaluation order of function arguments is not
    // fixed.
    const double angleDraw = random.bounded(1000.0);
    const double radiusDraw = random.bounded(1000.0);
    m_position = SpriteMotion::ringPosition(angleDraw, radiusDraw);
}

void QvVisualWindow::advance(double frameTime, QRandomGenerator &random)
{
    m_position.setZ(SpriteMotion::advancedDepth(m_position.z(), frameTime - m_startTime, m_speed));
    if (SpriteMotion::hasPassedViewer(m_position.z()))
        respawn(frameTime, random);
}

void QvVisualWindow::updateScale(const QImage &picture)
{
    m_scale = SpriteMotion::scaleFor(picture.width(), picture.height());
}
