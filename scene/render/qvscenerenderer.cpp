#include "qvscenerenderer.h"

#include "qtopengltexture.h"
#include "qvscenestate.h"
#include "sceneprojection.h"
#include "spritemotion.h"

#include <algorithm>
#include <cmath>

QvSceneRenderer::QvSceneRenderer(const GLCapabilities &capabilities)
    : m_capabilities(capabilities)
    , m_arrays(capabilities.bufferObjects)
{
    setupFixedFunctionState();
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
    if (m_capabilities.blendFuncSeparate)
        m_capabilities.blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
    // Every corner's colour and normal, which no array gives: set once, as
    // each setting makes the driver check its state again on the next draw.
    glColor3f(1.0f, 1.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);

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
    m_lighting = on;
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
    if (scene.settings().lighting != m_lighting)
        setLighting(scene.settings().lighting);
    showPicture(scene.pictureLevels());
    setOutlines(scene.pictureOutlines());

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

QvSceneRenderer::DrawnOutline::DrawnOutline(const ConvexOutline::Polygon &outline)
{
    for (const QvVector2d &point : outline) {
        const QvVector3d onSprite = SpriteMotion::pointOnSprite({}, {1.0, 1.0, 1.0}, point.x(), point.y());
        offsets.append(QvVector2d(onSprite.x(), onSprite.y()));
        texCoords.append(GLfloat(point.x()));
        texCoords.append(GLfloat(point.y()));
    }
    // t runs down the picture, so the outline turns clockwise on screen:
    // the fan is wound the other way round to face the viewer.
    for (GLuint corner = 1; corner + 1 < GLuint(outline.size()); ++corner)
        fan << 0 << corner + 1 << corner;
}

// Where the CPU fills the pixels, each one costs: a sprite drawn as the
// outline of what its picture shows leaves out most transparent texels.
void QvSceneRenderer::setOutlines(const QVector<ConvexOutline::Polygon> &outlines)
{
    // No outlines: the squares, as before any picture was given. A texture
    // that made levels of its own has outlines of its own.
    const QVector<ConvexOutline::Polygon> &given =
        m_texture && !m_texture->outlines().isEmpty() && !outlines.isEmpty() ? m_texture->outlines() : outlines;
    // Asked every frame; the outlines change only with the picture.
    if (given.isSharedWith(m_outlinesGiven))
        return;
    m_outlinesGiven = given;
    m_outlines.clear();
    for (const ConvexOutline::Polygon &outline : given)
        m_outlines.append(DrawnOutline(outline));
    if (m_outlines.isEmpty())
        m_outlines.append(m_square);
    m_mostCorners = m_square.offsets.size();  // lit, every sprite is a square
    for (const DrawnOutline &outline : qAsConst(m_outlines))
        m_mostCorners = std::max(m_mostCorners, int(outline.offsets.size()));
}

// Texels per pixel across a sprite one unit wide and one unit away; they
// grow with its distance and shrink with its width. Asked once a frame.
double QvSceneRenderer::texelsPerPixelAtUnitSize() const
{
    if (!m_texture)
        return 0.0;
    return m_texture->size().width() * m_texture->filled().width() / pixelsPerUnit(1.0, m_viewport.width(), m_frustum);
}

// The farther a sprite, the coarser the mip levels it samples, the wider
// the outline that holds them.
const QvSceneRenderer::DrawnOutline &QvSceneRenderer::outlineFor(const QvVisualWindow &sprite,
                                                                 double texelsPerPixelAtUnitSize) const
{
    // Lit, the light is worked out at the corners and spread between them:
    // other corners than the square's would shade the picture otherwise.
    if (m_lighting || !m_texture)
        return m_square;
    const double texelsPerPixel = texelsPerPixelAtUnitSize * std::abs(sprite.position().z()) / sprite.scale().x();
    const int level = ConvexOutline::outlineLevel(texelsPerPixel);
    return m_outlines.at(std::min(level, m_outlines.size() - 1));
}

// One draw call for the whole pool: a call per sprite, with its matrix
// pushed, moved and scaled, cost more than the drawing at small sizes.
// Sprites that cannot reach the view are left out: on one monitor of a
// flight across several, most of the pool flies elsewhere. Texture
// coordinates are the picture's; the texture matrix brings them onto the
// texture.
void QvSceneRenderer::drawSprites(const QVector<QvVisualWindow> &sprites, double tumbleDegrees)
{
    const ViewReach view(tumbleDegrees, m_frustum);
    const double texelsPerPixel = texelsPerPixelAtUnitSize();
    // Room for every sprite's largest outline; written through pointers,
    // as single floats: the driver converts nothing.
    const int mostCorners = sprites.size() * m_mostCorners;
    m_arrays.reserve(mostCorners, 3 * (mostCorners - 2 * sprites.size()));
    GLfloat *corner = m_arrays.positions(), *texCoord = m_arrays.texCoords();
    GLuint *const firstIndex = m_arrays.indices();
    GLuint *index = firstIndex;
    GLuint corners = 0;
    int drawn = 0;
    for (const QvVisualWindow &sprite : sprites) {
        const QvVector3d at = sprite.position(), size = sprite.scale();
        if (!view.reaches(at.x(), at.y(), at.z(), size.x(), size.y()))
            continue;
        const DrawnOutline &outline = outlineFor(sprite, texelsPerPixel);
        for (const QvVector2d &offset : outline.offsets) {
            *corner++ = GLfloat(at.x() + offset.x() * size.x());
            *corner++ = GLfloat(at.y() + offset.y() * size.y());
            *corner++ = GLfloat(at.z());
        }
        texCoord = std::copy(outline.texCoords.cbegin(), outline.texCoords.cend(), texCoord);
        for (GLuint fanCorner : outline.fan)
            *index++ = corners + fanCorner;
        corners += GLuint(outline.offsets.size());
        ++drawn;
    }
    m_spritesDrawn = drawn;
    m_arrays.draw(int(corners), int(index - firstIndex));
}
