#include "qvscenerenderer.h"

#include "qtopengltexture.h"
#include "qvscenestate.h"
#include "sceneprojection.h"
#include "spritemotion.h"

QvSceneRenderer::QvSceneRenderer(bool lighting, const GLCapabilities &capabilities)
    : m_capabilities(capabilities)
{
    initializeOpenGLFunctions();
    setupFixedFunctionState();
    setLighting(lighting);
}

QvSceneRenderer::~QvSceneRenderer() = default;

void QvSceneRenderer::setupFixedFunctionState()
{
    // No depth test: the sprites come in painter's order, and blending in
    // that order is all the picture needs.
    glEnable(GL_BLEND);
    // The frame stays opaque, alpha 1 from the clear on: a compositor that
    // honours alpha (Wayland's do) would show the desktop through it. The
    // alpha's own blend came with OpenGL 1.4; older contexts blend it as
    // the colours, which only compositors that honour alpha would show.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (m_capabilities.atLeast(1, 4))
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (GLenum capability : {GL_CULL_FACE, GL_LIGHT0, GL_NORMALIZE, GL_POLYGON_SMOOTH, GL_TEXTURE_2D})
        glEnable(capability);
    // The two later names below set their defaults; a context older than
    // them does not know them and keeps those defaults anyway.
    if (m_capabilities.hasMultisample())
        glEnable(GL_MULTISAMPLE);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    // Only this renderer draws in its context: the arrays stay on.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    // A spot 10 units behind the eye, given while the model-view matrix is
    // still the identity, so in eye coordinates.
    const GLfloat spotDirection[] = {0.0f, 0.0f, -1.0f};
    const GLfloat lightPosition[] = {0.0f, 0.0f, 10.0f, 1.0f};
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 90.0f);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spotDirection);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    if (m_capabilities.hasLightModelColorControl())
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);

    const GLfloat ambient[] = {0.25f, 0.25f, 0.25f, 1.0f};
    const GLfloat diffuse[] = {0.4f, 0.4f, 0.4f, 1.0f};
    const GLfloat specular[] = {0.774597f, 0.774597f, 0.774597f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 76.8f);
}

void QvSceneRenderer::setLighting(bool on)
{
    if (on)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
}

void QvSceneRenderer::resize(int width, int height)
{
    setView(QSize(width, height), sceneFrustum(width, height));
}

void QvSceneRenderer::setView(const QSize &viewport, const FrustumBounds &frustum)
{
    m_viewport = viewport;
    m_frustum = frustum;
    glViewport(0, 0, viewport.width(), viewport.height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(frustum.left, frustum.right, frustum.bottom, frustum.top, frustum.nearPlane, frustum.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void QvSceneRenderer::render(const QvSceneState &scene)
{
    glClear(GL_COLOR_BUFFER_BIT);
    showPicture(scene.pictureLevels());

    glColor3d(1.0, 1.0, 1.0);
    glNormal3d(0.0, 0.0, 1.0);
    if (scene.settings().tumble) {
        glPushMatrix();
        glRotated(scene.tumbleAngle(), 0.0, 0.0, 1.0);
        drawSprites(scene.sprites(), scene.tumbleAngle());
        glPopMatrix();
    } else {
        drawSprites(scene.sprites());
    }
}

QImage QvSceneRenderer::grabFrame()
{
    QImage frame(m_viewport, QImage::Format_RGBX8888);
    if (frame.isNull())
        return frame;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, m_viewport.width(), m_viewport.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    return frame.mirrored();  // GL's rows run bottom to top
}

// The scene changes its picture on its own clock; the texture follows on
// the next frame drawn in this context.
void QvSceneRenderer::showPicture(const QVector<QImage> &mipLevels)
{
    const qint64 key = mipLevels.value(0).cacheKey();
    if (m_texture && m_textureKey == key)
        return;
    m_texture.reset();  // its storage can then take the new one
    m_texture = std::make_unique<QtOpenGLTexture>(mipLevels, m_capabilities);
    m_textureKey = key;
    m_texture->bind();
    // Texture coordinates stay those of the picture, 0 to 1; the texture
    // matrix brings them onto the part of the texture the picture fills.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScaled(m_texture->filled().width(), m_texture->filled().height(), 1.0);
    glMatrixMode(GL_MODELVIEW);
}

// One draw call for the whole pool: a call per sprite, with its matrix
// pushed, moved and scaled, cost more than the drawing at small sizes.
// Sprites that cannot reach the view are left out: on one monitor of a
// flight across several, most of the pool flies elsewhere.
void QvSceneRenderer::drawSprites(const QVector<QvVisualWindow> &sprites, double tumbleDegrees)
{
    growSquares(sprites.size());
    QvVector3d *corner = m_corners.data();
    int drawn = 0;
    for (const QvVisualWindow &sprite : sprites) {
        const QvVector3d at = sprite.position(), size = sprite.scale();
        if (!reachesView(at.x(), at.y(), at.z(), size.x(), size.y(), tumbleDegrees, m_frustum))
            continue;
        for (const QvVector3d &point : SpriteMotion::squareCorners(at, size))
            *corner++ = point;
        ++drawn;
    }
    m_spritesDrawn = drawn;
    glVertexPointer(3, GL_DOUBLE, 0, m_corners.constData());
    glTexCoordPointer(2, GL_DOUBLE, 0, m_texCoords.constData());
    glDrawElements(GL_TRIANGLES, drawn * 6, GL_UNSIGNED_INT, m_indices.constData());
}

// Each square is the two triangles a strip of its corners would make, so
// the picture lies upright and unmirrored, seen from the viewer.
void QvSceneRenderer::growSquares(int count)
{
    m_corners.resize(count * 4);
    for (int square = m_texCoords.size() / 4; square < count; ++square) {
        // t = 0 on the upper edge: the picture's first row is its top.
        m_texCoords << QvVector2d(0.0, 0.0) << QvVector2d(0.0, 1.0) << QvVector2d(1.0, 0.0) << QvVector2d(1.0, 1.0);
        const GLuint first = GLuint(square * 4);
        m_indices << first << first + 1 << first + 2 << first + 2 << first + 1 << first + 3;
    }
}
