#include "kelvoratest.h"
#include "logopicture.h"
#include "mipchain.h"
#include "paintersorder.h"
#include "preparedpicture.h"
#include "qtopengltexture.h"
#include "qvscenerenderer.h"
#include "scenefixture.h"
#include "spritemotion.h"

#include <QPainter>
#include <QRandomGenerator>
#include <qopengl.h>

#include <functional>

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

// A picture whose outer quarter on every side is transparent and whose
// middle runs from dark to bright red, left to right, so that a pixel tells
// which part of which sprite it shows.
static QImage redRamp()
{
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x)
            picture.setPixelColor(x, y, QColor(40 + (x - 16) * 6, 0, 60));
    return picture;
}

// The ramp's red at texture coordinate s (0.25 to 0.75 across the middle).
static double rampRed(double s)
{
    return 40 + ((s - 0.25) * 64 - 0.5) * 6;
}

// A sprite whose centre shows at horizontal screen position `x` (-1 left
// edge, 1 right edge, on a square view), `depth` units in front of the eye.
static QvVisualWindow spriteAt(double x, double depth)
{
    return QvVisualWindow(QvVector3d(x * depth, 0.0, -depth), QvVector3d(10.0, 10.0, 1.0));
}

// Where screen position `x` falls on the picture of a sprite shown at
// `centre` and `depth`.
static double textureS(double x, double centre, double depth)
{
    return 0.5 + (x - centre) * depth / 10.0;
}

static int columnAt(double x, int width)
{
    return int((x + 1.0) / 2.0 * width);
}

// The way sprites used to be drawn, one call each through the matrix
// stack: what drawing them all in one call must match.
static void drawOneByOne(const QVector<QvVisualWindow> &sprites)
{
    for (const QvVisualWindow &sprite : sprites) {
        glPushMatrix();
        glTranslated(sprite.position().x(), sprite.position().y(), sprite.position().z());
        glScaled(sprite.scale().x(), sprite.scale().y(), sprite.scale().z());
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2d(0, 0);
        glVertex3d(-0.5, 0.5, 0);
        glTexCoord2d(0, 1);
        glVertex3d(-0.5, -0.5, 0);
        glTexCoord2d(1, 0);
        glVertex3d(0.5, 0.5, 0);
        glTexCoord2d(1, 1);
        glVertex3d(0.5, -0.5, 0);
        glEnd();
        glPopMatrix();
    }
}

// A pool as a running saver has it: on the ring, spread over all depths.
static QVector<QvVisualWindow> spreadPool(int count, const QvVector3d &scale)
{
    QRandomGenerator random(7);
    QVector<QvVisualWindow> sprites;
    for (int i = 0; i < count; ++i) {
        QvVector3d position = SpriteMotion::ringPosition(random.bounded(1000.0), random.bounded(1000.0));
        position.setZ(-1.0 - random.bounded(999.0));
        sprites.append(QvVisualWindow(position, scale));
    }
    sortFarthestFirst(sprites);
    return sprites;
}

// Share of pixels whose grey levels differ by more than a little.
static double differingShare(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 24;
    return double(differing) / (a.width() * a.height());
}

// How two frames of a sprite on black differ: pixels black in one only,
// and pixels whose colour differs by more than `tolerance` in a channel.
static std::pair<int, int> differences(const QImage &a, const QImage &b, int tolerance)
{
    int cut = 0, differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y) & 0xffffff, q = b.pixel(x, y) & 0xffffff;
            cut += (p == 0) != (q == 0);
            differing += std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))})
                > tolerance;
        }
    return {cut, differing};
}

// What the renderer draws, read back from the framebuffer: sprites placed
// by hand, through the scene's own projection.
class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void drawsThePictureUprightAndUnmirrored()
    {
        OffscreenGL gl(QSize(100, 100));
        QVERIFY(gl.isValid());
        QvSceneRenderer renderer(false);
        renderer.resize(100, 100);
        renderer.showPicture(mipChain(quadrants(QSize(64, 64))));
        glColor3d(1, 1, 1);
        // Five units away the view is ten units wide: the square fills it.
        renderer.drawSprites({QvVisualWindow(QvVector3d(0, 0, -5), QvVector3d(10, 10, 1))});
        const QImage frame = renderer.grabFrame();
        QCOMPARE(frame.size(), QSize(100, 100));
        QCOMPARE(frame.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(frame.pixelColor(89, 10), QColor(Qt::green));
        QCOMPARE(frame.pixelColor(10, 89), QColor(Qt::blue));
        QCOMPARE(frame.pixelColor(89, 89), QColor(Qt::yellow));
    }

    // Two logos whose squares overlap cross each other in depth, the pool
    // sorted as the scene sorts it on every frame: wherever both cover a
    // pixel the nearer one shows, and the farther one shows through the
    // nearer one's transparent margin, never cut out of it.
    void nearerLogoCoversTheFartherOne()
    {
        const int side = 400;
        OffscreenGL gl(QSize(side, side));
        QVERIFY(gl.isValid());
        QvSceneRenderer renderer(false);
        renderer.resize(side, side);
        renderer.showPicture(mipChain(redRamp()));
        const double still = 0.0, mover = 0.375;  // screen positions of the two centres
        const double both = 0.22, throughMargin = 0.3;
        const int row = side / 2;
        for (int depth = 20; depth >= 5; --depth) {
            if (depth == 10)
                continue;  // level with the other: either may show
            QVector<QvVisualWindow> pool{spriteAt(mover, depth), spriteAt(still, 10.0)};
            sortFarthestFirst(pool);
            glClear(GL_COLOR_BUFFER_BIT);
            glColor3d(1, 1, 1);
            renderer.drawSprites(pool);
            const QImage frame = renderer.grabFrame();
            const QString at = QStringLiteral("moving logo %1 units away").arg(depth);

            const double margin = frame.pixelColor(columnAt(throughMargin, side), row).red();
            const double moverThere = rampRed(textureS(throughMargin, mover, depth));
            QVERIFY2(qAbs(margin - moverThere) < 12, qPrintable(at + QStringLiteral(": %1").arg(margin)));

            if (depth > 16)
                continue;  // the moving logo's picture does not reach that far
            const double shown = frame.pixelColor(columnAt(both, side), row).red();
            const double nearer = rampRed(depth < 10 ? textureS(both, mover, depth) : textureS(both, still, 10));
            const double farther = rampRed(depth < 10 ? textureS(both, still, 10) : textureS(both, mover, depth));
            QVERIFY2(qAbs(shown - nearer) < qAbs(shown - farther), qPrintable(at + QStringLiteral(": %1").arg(shown)));
        }
    }

    // One call for the whole pool gives the pixels one call per sprite gave.
    void oneCallDrawsWhatOneCallPerSpriteDrew_data()
    {
        QTest::addColumn<bool>("lighting");
        QTest::addColumn<double>("tumble");
        QTest::newRow("plain") << false << 0.0;
        QTest::newRow("lit") << true << 0.0;
        QTest::newRow("tumbled by 30 degrees") << false << 30.0;
    }
    void oneCallDrawsWhatOneCallPerSpriteDrew()
    {
        QFETCH(bool, lighting);
        QFETCH(double, tumble);
        const QSize size(320, 240);
        OffscreenGL gl(size);
        QVERIFY(gl.isValid());
        QvSceneRenderer renderer(lighting);
        renderer.resize(size.width(), size.height());
        const QImage logo = loadLogoPicture(1);
        renderer.showPicture(mipChain(logo));
        const QVector<QvVisualWindow> pool = spreadPool(65, SpriteMotion::scaleFor(logo.width(), logo.height()));
        const auto frameOf = [&](const std::function<void()> &draw) {
            glClear(GL_COLOR_BUFFER_BIT);
            glColor3d(1, 1, 1);
            glNormal3d(0, 0, 1);
            glPushMatrix();
            glRotated(tumble, 0, 0, 1);
            draw();
            glPopMatrix();
            return renderer.grabFrame();
        };
        const QImage oneCall = frameOf([&] { renderer.drawSprites(pool); });
        const QImage oneByOne = frameOf([&] { drawOneByOne(pool); });
        QVERIFY(litPixels(oneCall) > 200);
        const double share = differingShare(oneCall, oneByOne);
        QVERIFY2(share < 0.0005, qPrintable(QString::number(share)));
    }

    // Drawn as the outlines of what their picture shows, sprites show what
    // their whole squares showed, enlarged and shrunk to every mip level.
    // Only rounding differs: a pixel whose centre falls on a texel's edge
    // may take the texel on either side, as the texture coordinates run
    // across other triangles.
    void outlinesShowWhatSquaresShowed_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("lighting");
        QTest::addColumn<double>("tumble");
        QTest::newRow("logo 0") << 0 << false << 0.0;
        QTest::newRow("logo 0, tumbled") << 0 << false << 30.0;
        QTest::newRow("a wordmark") << 8 << false << 0.0;
        QTest::newRow("a tall logo") << 2 << false << 0.0;
        QTest::newRow("logo 0, lit: whole squares") << 0 << true << 0.0;
    }
    void outlinesShowWhatSquaresShowed()
    {
        QFETCH(int, row);
        QFETCH(bool, lighting);
        QFETCH(double, tumble);
        const QSize size(240, 180);
        OffscreenGL gl(size);
        QVERIFY(gl.isValid());
        QvSceneRenderer renderer(lighting);
        renderer.resize(size.width(), size.height());
        const PreparedPicture picture = preparePicture(loadLogoPicture(row));
        QVERIFY(picture.outlines.first() != ConvexOutline::unitSquare());
        renderer.showPicture(picture.levels);
        const QvVector3d scale = SpriteMotion::scaleFor(picture.levels[0].width(), picture.levels[0].height());
        const auto frameWith = [&](const QvVisualWindow &sprite, const QVector<ConvexOutline::Polygon> &outlines) {
            glClear(GL_COLOR_BUFFER_BIT);
            glColor3d(1, 1, 1);
            glNormal3d(0, 0, 1);
            glPushMatrix();
            glRotated(tumble, 0, 0, 1);
            renderer.setOutlines(outlines);
            renderer.drawSprites({sprite});
            glPopMatrix();
            return renderer.grabFrame();
        };
        // From a picture's texel over several pixels to one over a 500th
        // of a pixel; the middle of the view on the picture's corners,
        // edges and middle.
        int lit = 0, cut = 0, differing = 0;
        for (double depth : {0.61, 1.53, 4.07, 10.3, 29.7, 101.3, 297.1, 1003.0})
            for (double s : {0.103, 0.497, 0.891})
                for (double t : {0.107, 0.493, 0.887}) {
                    const QvVector3d shown = SpriteMotion::pointOnSprite({}, scale, s, t);
                    const QvVisualWindow sprite(QvVector3d(-shown.x(), -shown.y(), -depth), scale);
                    const QImage squares = frameWith(sprite, {}), outlines = frameWith(sprite, picture.outlines);
                    const auto [blackInOne, other] = differences(squares, outlines, 2);
                    lit += litPixels(squares);
                    cut += blackInOne;
                    differing += other;
                }
        QVERIFY(lit > 2 * size.width() * size.height());
        const QString counts = QStringLiteral("of %1 lit pixels, %2 black in one frame only, %3 differ")
                                   .arg(lit).arg(cut).arg(differing);
        QVERIFY2(cut < lit / 5000 && differing < lit / 1000, qPrintable(counts));
    }

    void textureKeepsSizeAndMipChain()
    {
        OffscreenGL gl(QSize(50, 50));
        QVERIFY(gl.isValid());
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
