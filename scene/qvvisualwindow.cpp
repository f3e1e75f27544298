/*
 * Moves and draws one sprite of a QtKelvora scene, using the scene's clock, picture and random
 * generator. initialize must run before render, as it sets the scale and the position and readies
 * the geometry. render draws first and then advances the depth, respawning the sprite once it has
 * passed the viewer.
 */
#include "qvvisualwindow.h"

#include "qtkelvora.h"
#include "qvgeometrysquare.h"
#include "spritemotion.h"

#include <qopengl.h>

QvVisualWindow::QvVisualWindow(QtKelvora *scene)
    : QObject(scene)
    , m_scene(scene)
    , m_geometry(std::make_unique<QvGeometrySquare>(scene))
{
}

QvVisualWindow::~QvVisualWindow() = default;

double QvVisualWindow::draw(double bound)
{
    return m_scene->randomGenerator()->bounded(bound);
}

void QvVisualWindow::initialize()
{
    updateScale();
    // Also sets m_startTime, so the earlier start below has to come after it.
    respawn();
    // Start as if already under way, so the pool does not move in step.
    m_startTime = m_scene->frameTime() - draw(10000.0);
    m_geometry->initialize();
}

void QvVisualWindow::respawn()
{
    m_startTime = m_scene->frameTime();
    m_speed = SpriteMotion::speedFromDraw(draw(1000.0));
    // Separate statements fix the order of the draws, which C++ leaves open for function
    // arguments; scenes with equal seeds depend on it.
    const double angleDraw = draw(1000.0);
    const double radiusDraw = draw(1000.0);
    m_position = SpriteMotion::ringPosition(angleDraw, radiusDraw);
}

void QvVisualWindow::render()
{
    glPushMatrix();
    glTranslated(m_position.x(), m_position.y(), m_position.z());
    glPushMatrix();
    // Applied inside the translation, so it sizes the square without scaling its position.
    glScaled(m_scale.x(), m_scale.y(), m_scale.z());
    m_geometry->draw();
    glPopMatrix();
    glPopMatrix();

    const double age = m_scene->frameTime() - m_startTime;
    m_position.setZ(SpriteMotion::advancedDepth(m_position.z(), age, m_speed));
    if (SpriteMotion::hasPassedViewer(m_position.z()))
        respawn();
}

void QvVisualWindow::updateScale()
{
    const QImage *picture = m_scene->picture();
    m_scale = SpriteMotion::scaleFor(picture->width(), picture->height());
}
