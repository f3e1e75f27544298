/*
 * Draws a pool of logo sprites flying at the viewer, with fixed-function OpenGL. The constructor
 * reads the stored settings; initializeGL then sets the GL state, loads the picture, makes the
 * sprites and starts the timer. Each tick asks for a repaint, and paintGL draws the sprites, which
 * move on as they are drawn, and may then change the picture. The sprites read the frame time, the
 * random generator and the picture from this widget, so these must be set before they are used.
 */
#include "qtkelvora.h"

#include "logopicture.h"
#include "logorotation.h"
#include "qtopengltexture.h"
#include "qvvisualwindow.h"
#include "settingsstore.h"

#include <QTime>
#include <QTimerEvent>

#include <algorithm>

QtKelvora::QtKelvora(QWidget *parent)
    : QOpenGLWidget(parent)
{
    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setSamples(4);
    setFormat(surfaceFormat);

    m_elapsedTimer = std::make_unique<QElapsedTimer>();
    // Widgets made within the same millisecond (one per monitor) draw the
    // same sequence, so all screens show the same flight.
    m_randomGenerator = std::make_unique<QRandomGenerator>(
        quint32(std::max(0, QTime::currentTime().msecsSinceStartOfDay())));
    // Comes before the shuffle, which takes the stored m_mode.
    readSettings();
    m_logoOrder = shuffledLogoOrder(logoCatalogue.size(), m_mode, logoOrderSeed());
}

// Members go in reverse declaration order: sprites, then texture, each
// making this widget's context current while it is still whole.
QtKelvora::~QtKelvora() = default;

void QtKelvora::setLighting(bool on)
{
    m_lighting = on;
    if (!isValid())
        return;  // initializeGL applies it
    // Setters run outside paintGL, where this widget's context need not be the current one.
    makeCurrent();
    if (on)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
}

void QtKelvora::setLogo(int index)
{
    // Only the chosen row is kept here; the changes of the dynamic mode go through showPicture
    // alone, so writeSettings never saves a row that was merely passing.
    m_mode = index;
    if (!isValid())
        return;  // initializeGL makes m_mode current
    makeCurrent();
    // The picture goes first, as new sprites take their scale from it.
    showPicture(index);
    createSprites();
}

QVector<LogoEntry> QtKelvora::catalogue() const
{
    return logoCatalogue;
}

QImage QtKelvora::logoImage(int index) const
{
    return loadLogoPicture(index);
}

QPixmap QtKelvora::logoPixmap(int index) const
{
    return QPixmap::fromImage(logoImage(index));
}

QSize QtKelvora::minimumSizeHint() const
{
    // One and a half inches by one: 144 x 96 at 96 dpi, which makes sizeHint 288 x 192.
    return QSize(logicalDpiX() * 3 / 2, logicalDpiY());
}

QSize QtKelvora::sizeHint() const
{
    return minimumSizeHint() * 2;
}

void QtKelvora::initializeGL()
{
    QOpenGLWidget::initializeGL();
    // The inherited GL functions may be called only after this.
    initializeOpenGLFunctions();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (GLenum capability : {GL_CULL_FACE, GL_DEPTH_TEST, GL_LIGHT0, GL_MULTISAMPLE,
                              GL_NORMALIZE, GL_POLYGON_SMOOTH, GL_TEXTURE_2D})
        glEnable(capability);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    if (m_lighting)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);

    // A spot 10 units behind the eye, given while the model-view matrix is
    // still the identity, so in eye coordinates.
    const GLfloat spotDirection[] = {0.0f, 0.0f, -1.0f};
    const GLfloat lightPosition[] = {0.0f, 0.0f, 10.0f, 1.0f};
    // At 90 degrees the cone opens to the whole half-space in front of the light.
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

    // Makes the texture that paintGL binds without a check, and the sprites, while m_frameTime is
    // still 0.
    setLogo(m_mode);
    setupProjection();
    m_elapsedTimer->start();
    startTimer(25, Qt::CoarseTimer);
}

void QtKelvora::setupProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A 90 degree horizontal field of view; the vertical one follows.
    const double t = (height() * 0.1) / width();
    glFrustum(-0.1, 0.1, -t, t, 0.1, 1000000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void QtKelvora::resizeGL(int w, int h)
{
    QOpenGLWidget::resizeGL(w, h);
    glViewport(0, 0, w, h);
    // The vertical extent depends on the proportions. The sprite pool is left alone: its size
    // follows the width only when setLogo runs.
    setupProjection();
}

void QtKelvora::paintGL()
{
    QOpenGLWidget::paintGL();
    // Read once, so that the sprites, the tumble and the picture choice agree on the time of this
    // frame.
    const qint64 t = m_elapsedTimer->elapsed();
    m_frameTime = double(t);

    glColor3d(1.0, 1.0, 1.0);
    m_texture->bind();
    // Sorting every tenth frame keeps the cost down; in between, the order can lag a little behind
    // the movement.
    if (++m_frameCount % 10 == 0)
        sortSpritesByDepth();
    glNormal3d(0.0, 0.0, 1.0);
    if (m_tumble) {
        glPushMatrix();
        // Turns the whole scene about the line of sight; the stored positions, and so the depth
        // order, stay as they are.
        glRotated(tumbleAngle(m_frameTime), 0.0, 0.0, 1.0);
        renderSprites();
        glPopMatrix();
    } else {
        renderSprites();
    }

    // Comes after drawing, as it may delete the texture bound above; the next frame binds the new
    // one. The context is current here, as the upload needs.
    if (m_modeDynamic)
        showPicture(dynamicPick(m_logoOrder, t, m_dynamicInterval));
}

void QtKelvora::timerEvent(QTimerEvent *event)
{
    QOpenGLWidget::timerEvent(event);
    update();
}

// Loading and uploading a picture costs milliseconds, so it happens only
// when the row actually changes.
void QtKelvora::showPicture(int row)
{
    // m_pictureRow starts at -1, so the first call loads even row 0.
    if (row == m_pictureRow)
        return;
    // Replaced before the sprites rescale, since updateScale reads it through picture().
    m_picture = std::make_unique<QImage>(logoImage(row));
    m_texture = std::make_unique<QtOpenGLTexture>(this, *m_picture);
    m_pictureRow = row;
    for (const auto &sprite : qAsConst(m_sprites))
        sprite->updateScale();
}

void QtKelvora::createSprites()
{
    m_sprites.clear();
    // One sprite per 5 pixels of width and one more, so never an empty pool: 1920 gives 385.
    m_sprites.resize(width() / 5 + 1);
    for (auto &sprite : m_sprites) {
        // The sprite is also a QObject child of this widget, but the shared pointer deletes it
        // first, which takes it off the child list.
        sprite.reset(new QvVisualWindow(this));
        sprite->initialize();
    }
}

void QtKelvora::sortSpritesByDepth()
{
    // Far to near, so that blending sees what lies behind.
    std::sort(m_sprites.begin(), m_sprites.end(), [](const auto &a, const auto &b) {
        // Distance from the eye at the origin, not z alone, so sprites far to the side count as
        // farther.
        return a->position().length() > b->position().length();
    });
}

void QtKelvora::renderSprites()
{
    for (const auto &sprite : qAsConst(m_sprites))
        sprite->render();
}

void QtKelvora::readSettings()
{
    // Only fills the members: on a widget already running, the GL lighting and the picture stay as
    // they were until setLighting and setLogo are called.
    const SceneSettings stored = readSceneSettings();
    m_manualClose = stored.manualClose;
    m_lighting = stored.lighting;
    m_modeDynamic = stored.modeDynamic;
    m_tumble = stored.tumble;
    m_dynamicInterval = stored.dynamicInterval;
    m_mode = stored.mode;
}

void QtKelvora::writeSettings() const
{
    // Matched by position: swapping two of the four bools would still compile.
    writeSceneSettings({m_manualClose, m_lighting, m_modeDynamic, m_tumble, m_dynamicInterval, m_mode});
}
