#include "kelvoratest.h"
#include "mipchain.h"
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
        texture = std::make_unique<QtOpenGLTexture>(mipChain(quadrants(QSize(64, 64))));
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
        QtOpenGLTexture texture(mipChain(quadrants(QSize(512, 471))));
        QCOMPARE(texture.size(), QSize(512, 471));
        QCOMPARE(texture.mipLevels(), 10);
        texture.bind();
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        QCOMPARE(value, GLint(GL_NEAREST_MIPMAP_LINEAR));
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
        QCOMPARE(value, GLint(GL_LINEAR));
        // The driver holds every level as given: the smallest is 1 x 1.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 9, GL_TEXTURE_WIDTH, &value);
        QCOMPARE(value, 1);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT, &value);
        QCOMPARE(value, 235);
    }


    void mipChainHalvesDownToOnePixel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("levels");
        QTest::addColumn<QSize>("second");
        QTest::newRow("512x471") << QSize(512, 471) << 10 << QSize(256, 235);
        QTest::newRow("512x128, wide") << QSize(512, 128) << 10 << QSize(256, 64);
        QTest::newRow("1x1") << QSize(1, 1) << 1 << QSize();
        QTest::newRow("null") << QSize() << 0 << QSize();
    }
    void mipChainHalvesDownToOnePixel()
    {
        QFETCH(QSize, size);
        QFETCH(int, levels);
        QFETCH(QSize, second);
        const QVector<QImage> chain = mipChain(size.isValid() ? quadrants(size) : QImage());
        QCOMPARE(chain.size(), levels);
        if (levels > 1)
            QCOMPARE(chain.at(1).size(), second);
        for (const QImage &level : chain)
            QCOMPARE(level.format(), QImage::Format_RGBA8888);
        if (levels > 0)
            QCOMPARE(chain.last().size(), QSize(1, 1));
    }

    // Texels half covered by a logo keep its colour, not a darker one
    // mixed from the transparent black around it.
    void mipLevelsKeepEdgeColours()
    {
        QImage picture(8, 8, QImage::Format_RGBA8888);
        picture.fill(Qt::transparent);
        for (int y = 0; y < 8; ++y)
            picture.setPixelColor(3, y, QColor(255, 0, 0));
        const QImage level = mipChain(picture).at(1);
        const QColor edge = level.pixelColor(1, 1);
        QVERIFY(edge.alpha() > 0 && edge.alpha() < 255);
        QVERIFY2(edge.red() > 240, qPrintable(QString::number(edge.red())));
    }
};

KELVORA_TEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
