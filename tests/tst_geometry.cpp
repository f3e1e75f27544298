#include "kelvoratest.h"
#include "qtopengltexture.h"
#include "qvgeometrysquare.h"
#include "scenefixture.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <qopengl.h>

// Four quadrants of distinct colours: where each lands shows orientation.
static QImage quadrants(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    QPainter painter(&picture);
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, w, h, Qt::green);
    painter.fillRect(0, h, w, h, Qt::blue);
    painter.fillRect(w, h, w, h, Qt::yellow);
    return picture;
}

// Draws one textured square through an orthographic view of [-0.5, 0.5]^2.
class SquareView : public QOpenGLWidget
{
public:
    std::unique_ptr<QvGeometrySquare> square;
    std::unique_ptr<QtOpenGLTexture> texture;

protected:
    void initializeGL() override
    {
        square = std::make_unique<QvGeometrySquare>();
        square->initialize();
        texture = std::make_unique<QtOpenGLTexture>(quadrants(QSize(64, 64)));
    }
    void paintGL() override
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.5, 0.5, -0.5, 0.5, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_CULL_FACE);  // a mirrored square would be culled away
        glColor3d(1, 1, 1);
        texture->bind();
        square->draw();
    }
};

// GL reports the size of the buffer bound to the target.
static int boundSize(QOpenGLBuffer buffer)
{
    buffer.bind();
    const int size = buffer.size();
    buffer.release();
    return size;
}

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void uploadsTheSquareOnce()
    {
        SquareView view;
        QVERIFY(showInitialised(view, QSize(100, 100)));
        view.makeCurrent();
        QCOMPARE(boundSize(view.square->vertexBuffer()), 96);
        QCOMPARE(boundSize(view.square->texCoordBuffer()), 64);
        QCOMPARE(boundSize(view.square->indexBuffer()), 16);
    }

    void drawsThePictureUprightAndUnmirrored()
    {
        SquareView view;
        QVERIFY(showInitialised(view, QSize(100, 100)));
        const QImage frame = view.grabFramebuffer();
        QCOMPARE(frame.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(frame.pixelColor(89, 10), QColor(Qt::green));
        QCOMPARE(frame.pixelColor(10, 89), QColor(Qt::blue));
        QCOMPARE(frame.pixelColor(89, 89), QColor(Qt::yellow));
        view.makeCurrent();
        GLboolean arrayOn = GL_TRUE;
        glGetBooleanv(GL_VERTEX_ARRAY, &arrayOn);
        QCOMPARE(arrayOn, GLboolean(GL_FALSE));
        glGetBooleanv(GL_TEXTURE_COORD_ARRAY, &arrayOn);
        QCOMPARE(arrayOn, GLboolean(GL_FALSE));
    }

    void textureKeepsSizeAndMipChain()
    {
        SquareView view;
        QVERIFY(showInitialised(view, QSize(50, 50)));
        view.makeCurrent();
        QtOpenGLTexture texture(quadrants(QSize(512, 471)));
        QCOMPARE(texture.width(), 512);
        QCOMPARE(texture.height(), 471);
        QCOMPARE(texture.mipLevels(), 10);
        QCOMPARE(texture.minificationFilter(), QOpenGLTexture::NearestMipMapLinear);
        QCOMPARE(texture.magnificationFilter(), QOpenGLTexture::Linear);
    }

};

KELVORA_TEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
