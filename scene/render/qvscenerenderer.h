#pragma once

#include <QOpenGLFunctions>

#include <memory>

class QtOpenGLTexture;
class QvGeometrySquare;
class QvSceneState;

// Draws a scene into one OpenGL context with the fixed-function pipeline
// and owns what that context holds for it: state, texture and the unit
// square all sprites share. Made, used and destroyed with its context
// current; a surface whose context goes makes a new one for the next.
class QvSceneRenderer : protected QOpenGLFunctions
{
public:
    explicit QvSceneRenderer(bool lighting);
    ~QvSceneRenderer();
    QvSceneRenderer(const QvSceneRenderer &) = delete;
    QvSceneRenderer &operator=(const QvSceneRenderer &) = delete;

    void setLighting(bool on);
    // Viewport in device pixels; the projection keeps a 90 degree
    // horizontal field of view.
    void resize(int width, int height);
    // Draws one frame of the scene, then moves it on.
    void render(QvSceneState &scene);

    const QtOpenGLTexture *texture() const { return m_texture.get(); }
    const QvGeometrySquare *square() const { return m_square.get(); }

private:
    void setupFixedFunctionState();
    void uploadPictureOf(const QvSceneState &scene);
    void drawSprites(const QvSceneState &scene);

    std::unique_ptr<QvGeometrySquare> m_square;
    std::unique_ptr<QtOpenGLTexture> m_texture;
    qint64 m_textureKey = 0;  // cache key of the picture the texture was made from
};
