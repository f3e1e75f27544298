#include "qvscenerenderer.h"

#include "qtopengltexture.h"
#include "qvgeometrysquare.h"
#include "qvscenestate.h"
#include "sceneprojection.h"

QvSceneRenderer::QvSceneRenderer(bool lighting)
    : m_square(std::make_unique<QvGeometrySquare>())
{
    initializeOpenGLFunctions();
    setupFixedFunctionState();
    setLighting(lighting);
    m_square->initialize();
}

QvSceneRenderer::~QvSceneRenderer() = default;

void QvSceneRenderer::setupFixedFunctionState()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (GLenum capability : {GL_CULL_FACE, GL_DEPTH_TEST, GL_LIGHT0, GL_MULTISAMPLE,
                              GL_NORMALIZE, GL_POLYGON_SMOOTH, GL_TEXTURE_2D})
        glEnable(capability);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);

    // A spot 10 units behind the eye, given while the model-view matrix is
    // still the identity, so in eye coordinates.
    const GLfloat spotDirection[] = {0.0f, 0.0f, -1.0f};
    const GLfloat lightPosition[] = {0.0f, 0.0f, 10.0f, 1.0f};
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 90.0f);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spotDirection);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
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
    glViewport(0, 0, width, height);
    const FrustumBounds frustum = sceneFrustum(width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-frustum.right, frustum.right, -frustum.top, frustum.top, frustum.nearPlane, frustum.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void QvSceneRenderer::render(QvSceneState &scene)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene.beginFrame();
    uploadPictureOf(scene);

    glColor3d(1.0, 1.0, 1.0);
    m_texture->bind();
    glNormal3d(0.0, 0.0, 1.0);
    if (scene.settings().tumble) {
        glPushMatrix();
        glRotated(scene.tumbleAngle(), 0.0, 0.0, 1.0);
        drawSprites(scene);
        glPopMatrix();
    } else {
        drawSprites(scene);
    }
    scene.endFrame();
}

// The scene changes its picture on its own clock; the texture follows on
// the next frame drawn in this context.
void QvSceneRenderer::uploadPictureOf(const QvSceneState &scene)
{
    if (m_texture && m_textureKey == scene.picture().cacheKey())
        return;
    m_texture.reset();  // its storage can then take the new one
    m_texture = std::make_unique<QtOpenGLTexture>(scene.pictureLevels());
    m_textureKey = scene.picture().cacheKey();
}

void QvSceneRenderer::drawSprites(const QvSceneState &scene)
{
    for (const QvVisualWindow &sprite : scene.sprites()) {
        const QvVector3d position = sprite.position();
        const QvVector3d scale = sprite.scale();
        glPushMatrix();
        glTranslated(position.x(), position.y(), position.z());
        glScaled(scale.x(), scale.y(), scale.z());
        m_square->draw();
        glPopMatrix();
    }
}
