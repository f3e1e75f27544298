#pragma once

#include "convexoutline.h"
#include "glcapabilities.h"
#include "qvvector2d.h"
#include "qvvector3d.h"
#include "qvvisualwindow.h"
#include "sceneprojection.h"
#include "spritearrays.h"

#include <QImage>
#include <QSize>
#include <QVector>
#include <qopengl.h>

#include <memory>

class QtOpenGLTexture;
class QvSceneState;

// Draws a scene into one OpenGL context with the fixed-function pipeline
// and owns what that context holds for it: its state and the logo's
// texture. Made, used and destroyed with its context current; a surface
// whose context goes makes a new one for the next.
class QvSceneRenderer
{
public:
    // Uses what the current context offers; a test may offer less.
    explicit QvSceneRenderer(const GLCapabilities &capabilities = GLCapabilities::ofCurrentContext());
    ~QvSceneRenderer();
    QvSceneRenderer(const QvSceneRenderer &) = delete;
    QvSceneRenderer &operator=(const QvSceneRenderer &) = delete;

    // Viewport in device pixels; the projection keeps a 90 degree
    // horizontal field of view.
    void resize(int width, int height);
    // A viewport in device pixels showing the part of the view `frustum` bounds.
    void setView(const QSize &viewport, const FrustumBounds &frustum);
    // Draws the scene as it stands, lit or tumbling as its settings say.
    void render(const QvSceneState &scene);
    // What the last frame drew, read back before it is shown.
    QImage grabFrame();

    // The steps of a frame's drawing: lit or not, the texture follows the picture's mip
    // levels, each sprite is drawn as the outline its size on screen asks
    // for (pictureOutlines; the whole square until they are given, or while
    // lit), and the sprites are drawn in the order given, in one call.
    void setLighting(bool on);
    void showPicture(const QVector<QImage> &mipLevels);
    void setOutlines(const QVector<ConvexOutline::Polygon> &outlines);
    void drawSprites(const QVector<QvVisualWindow> &sprites, double tumbleDegrees = 0.0);
    // How many sprites the last frame drew: those that could reach the view.
    int spritesDrawn() const { return m_spritesDrawn; }

    const QtOpenGLTexture *texture() const { return m_texture.get(); }
    const GLCapabilities &capabilities() const { return m_capabilities; }

private:
    // An outline as a frame writes it out: each corner's place on a sprite
    // of unit size centred on the origin, its texture coordinates, and the
    // fan of triangles over its corners. Worked out once, not per sprite.
    struct DrawnOutline
    {
        explicit DrawnOutline(const ConvexOutline::Polygon &outline);
        QVector<QvVector2d> offsets;
        QVector<GLfloat> texCoords;
        QVector<GLuint> fan;
    };

    void setupFixedFunctionState();
    double texelsPerPixelAtUnitSize() const;
    const DrawnOutline &outlineFor(const QvVisualWindow &sprite, double texelsPerPixelAtUnitSize) const;

    const GLCapabilities m_capabilities;
    std::unique_ptr<QtOpenGLTexture> m_texture;
    qint64 m_textureKey = 0;  // cache key of the picture the texture was made from
    QSize m_viewport;
    FrustumBounds m_frustum = sceneFrustum(1, 1);
    int m_spritesDrawn = 0;
    const DrawnOutline m_square{ConvexOutline::unitSquare()};
    QVector<ConvexOutline::Polygon> m_outlinesGiven;  // what m_outlines were made from
    QVector<DrawnOutline> m_outlines{m_square};
    int m_mostCorners = 4;  // of any outline a sprite may be drawn as
    bool m_lighting = false;
    // Every sprite's outline as drawn, made anew each frame.
    SpriteArrays m_arrays;
};
