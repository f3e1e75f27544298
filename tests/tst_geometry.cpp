#include "glcapabilities.h"
#include "kelvoratest.h"
#include "logopicture.h"
#include "mipchain.h"
#include "ownpicture.h"
#include "paintersorder.h"
#include "preparedpicture.h"
#include "qtopengltexture.h"
#include "qvscenerenderer.h"
#include "scenefixture.h"
#include "spritemotion.h"
#include "texturelayout.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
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

// Share of pixels where any colour differs by more than a little.
static double differingColours(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            differing += std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))}) > 40;
        }
    return double(differing) / (a.width() * a.height());
}

Q_DECLARE_METATYPE(GLCapabilities)

static GLCapabilities anySides()
{
    return GLCapabilities::fromStrings("4.5", true, 16384);
}

// As Windows' own software OpenGL has it.
static GLCapabilities powersOfTwoOnly()
{
    return GLCapabilities::fromStrings("1.1.0", false, 1024);
}

// A context that takes only powers of two refuses other sides.
static bool offeredNow(const GLCapabilities &capabilities)
{
    return !capabilities.nonPowerOfTwoTextures || GLCapabilities::ofCurrentContext().nonPowerOfTwoTextures;
}

// The quadrants, 240 x 100, taken as the user's own picture.
static int importedOwnPicture()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("own.png"));
    if (!quadrants(QSize(240, 100)).save(file) || !importOwnPicture(file).isEmpty())
        return -1;
    return ownPictureRow();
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
        QvSceneRenderer renderer;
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
        QvSceneRenderer renderer;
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
        QvSceneRenderer renderer;
        renderer.setLighting(lighting);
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
        QvSceneRenderer renderer;
        renderer.setLighting(lighting);
        renderer.resize(size.width(), size.height());
        const PreparedPicture picture = preparePicture(loadLogoPicture(row));
        QVERIFY(picture.outlines.first() != ConvexOutline::unitSquare());
        renderer.showPicture(picture.levels);
        // A padded texture (OpenGL 1.1 without the extension) brings outlines of its own levels.
        if (renderer.texture()->filled() != QSizeF(1, 1))
            QVERIFY(renderer.texture()->outlines().value(0) != ConvexOutline::unitSquare());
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

    // What the context takes decides the texture's shape, never how the
    // picture looks: a picture that is not a power of two high is padded
    // where the context needs it, with every level made and given, and
    // levels too large for the context are left out.
    void textureKeepsSizeAndMipChain_data()
    {
        QTest::addColumn<GLCapabilities>("capabilities");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("levels");
        QTest::addColumn<QSize>("second");
        QTest::addColumn<QSizeF>("filled");
        QTest::addColumn<int>("maxLevel");
        QTest::newRow("any sides") << anySides() << QSize(512, 471) << 10 << QSize(256, 235) << QSizeF(1, 1) << 9;
        // A 1.1 context is not told the level count: it keeps its default.
        QTest::newRow("powers of two only, OpenGL 1.1")
            << powersOfTwoOnly() << QSize(512, 512) << 10 << QSize(256, 256) << QSizeF(1, 471.0 / 512) << 1000;
        GLCapabilities small = powersOfTwoOnly();
        small.maxTextureSize = 256;
        QTest::newRow("powers of two only, at most 256")
            << small << QSize(256, 256) << 9 << QSize(128, 128) << QSizeF(1, 471.0 / 512) << 1000;
    }
    void textureKeepsSizeAndMipChain()
    {
        QFETCH(GLCapabilities, capabilities);
        QFETCH(QSize, size);
        QFETCH(int, levels);
        QFETCH(QSize, second);
        QFETCH(QSizeF, filled);
        QFETCH(int, maxLevel);
        OffscreenGL gl(QSize(50, 50));
        QVERIFY(gl.isValid());
        if (!offeredNow(capabilities))
            QSKIP("the context takes only powers of two");
        QtOpenGLTexture texture(mipChain(quadrants(QSize(512, 471))), capabilities);
        QCOMPARE(texture.size(), size);
        QCOMPARE(texture.mipLevels(), levels);
        QCOMPARE(texture.filled(), filled);
        texture.bind();
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        QCOMPARE(value, GLint(GL_NEAREST_MIPMAP_LINEAR));
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
        QCOMPARE(value, GLint(GL_LINEAR));
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &value);
        QCOMPARE(value, maxLevel);
        // The driver holds every level as given: the smallest is 1 x 1.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, levels - 1, GL_TEXTURE_WIDTH, &value);
        QCOMPARE(value, 1);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
        QCOMPARE(value, size.width());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &value);
        QCOMPARE(value, second.width());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT, &value);
        QCOMPARE(value, second.height());
        QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    }

    void textureLayout_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("anySides");
        QTest::addColumn<int>("maxTextureSize");
        QTest::addColumn<QSize>("padded");
        QTest::addColumn<int>("firstLevel");
        QTest::addColumn<QSizeF>("filled");
        QTest::newRow("512x524, any sides") << QSize(512, 524) << true << 16384 << QSize(512, 524) << 0 << QSizeF(1, 1);
        QTest::newRow("512x524") << QSize(512, 524) << false << 16384 << QSize(512, 1024) << 0
                                 << QSizeF(1, 524.0 / 1024);
        QTest::newRow("512x973") << QSize(512, 973) << false << 1024 << QSize(512, 1024) << 0
                                 << QSizeF(1, 973.0 / 1024);
        QTest::newRow("512x512 stays") << QSize(512, 512) << false << 1024 << QSize(512, 512) << 0 << QSizeF(1, 1);
        QTest::newRow("512x128, wide") << QSize(512, 128) << false << 64 << QSize(512, 128) << 3 << QSizeF(1, 1);
        QTest::newRow("3x5") << QSize(3, 5) << false << 64 << QSize(4, 8) << 0 << QSizeF(0.75, 0.625);
        QTest::newRow("1x1") << QSize(1, 1) << false << 64 << QSize(1, 1) << 0 << QSizeF(1, 1);
        // A tall own picture on a context that takes no more than 1024.
        QTest::newRow("512x3000, at most 1024") << QSize(512, 3000) << false << 1024 << QSize(512, 4096) << 2
                                                << QSizeF(1, 3000.0 / 4096);
        QTest::newRow("512x3000, any sides, at most 1024") << QSize(512, 3000) << true << 1024 << QSize(512, 3000)
                                                           << 2 << QSizeF(1, 1);
        QTest::newRow("null picture") << QSize() << false << 1024 << QSize() << 0 << QSizeF(1, 1);
    }
    void textureLayout()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, anySides);
        QFETCH(int, maxTextureSize);
        QFETCH(QSize, padded);
        QFETCH(int, firstLevel);
        QFETCH(QSizeF, filled);
        GLCapabilities capabilities;
        capabilities.nonPowerOfTwoTextures = anySides;
        capabilities.maxTextureSize = maxTextureSize;
        const TextureLayout layout = ::textureLayout(picture, capabilities);
        QCOMPARE(layout.padded, padded);
        QCOMPARE(layout.firstLevel, firstLevel);
        QCOMPARE(layout.filled, filled);
    }

    void capabilitiesFromStrings_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("extension");
        QTest::addColumn<int>("maxTextureSize");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("anySides");
        QTest::addColumn<int>("maxSize");
        QTest::addColumn<bool>("maxLevel");
        QTest::addColumn<bool>("multisample");
        QTest::newRow("GDI Generic") << QByteArray("1.1.0") << false << 1024 << 1 << 1 << false << 1024 << false
                                     << false;
        QTest::newRow("1.2") << QByteArray("1.2.2 Vendor 9") << false << 2048 << 1 << 2 << false << 2048 << true
                             << false;
        QTest::newRow("1.4 with the extension") << QByteArray("1.4 Mesa 22.3.6") << true << 4096 << 1 << 4 << true
                                                << 4096 << true << true;
        QTest::newRow("2.0 has it in the core") << QByteArray("2.0.0") << false << 4096 << 2 << 0 << true << 4096
                                                << true << true;
        QTest::newRow("Mesa compatibility profile")
            << QByteArray("4.5 (Compatibility Profile) Mesa 22.3.6") << true << 16384 << 4 << 5 << true << 16384
            << true << true;
        QTest::newRow("unreadable") << QByteArray("garbage") << false << 0 << 1 << 1 << false << 64 << false << false;
        QTest::newRow("no string") << QByteArray() << false << -1 << 1 << 1 << false << 64 << false << false;
    }
    void capabilitiesFromStrings()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, extension);
        QFETCH(int, maxTextureSize);
        const GLCapabilities capabilities = GLCapabilities::fromStrings(version, extension, maxTextureSize);
        QTEST(capabilities.majorVersion, "major");
        QTEST(capabilities.minorVersion, "minor");
        QTEST(capabilities.nonPowerOfTwoTextures, "anySides");
        QTEST(capabilities.maxTextureSize, "maxSize");
        QTEST(capabilities.hasTextureMaxLevel(), "maxLevel");
        QTEST(capabilities.hasLightModelColorControl(), "maxLevel");
        QTEST(capabilities.hasMultisample(), "multisample");
    }

    // Non-square pictures, drawn filling the width of the view, look as
    // the pictures themselves do: their colours where they have them, in
    // their proportions, whatever sides the context's textures may have.
    void nonSquarePicturesShowInTheirProportions_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("powersOfTwoOnly");
        for (const bool forced : {false, true}) {
            const char *context = forced ? ", powers of two only" : ", as the context offers";
            QTest::newRow(qPrintable(QStringLiteral("logo 512x524") + context)) << "element" << forced;
            QTest::newRow(qPrintable(QStringLiteral("logo 512x973") + context)) << "reactos" << forced;
            QTest::newRow(qPrintable(QStringLiteral("own picture 240x100") + context)) << "own" << forced;
        }
    }
    void nonSquarePicturesShowInTheirProportions()
    {
        QFETCH(QString, picture);
        QFETCH(bool, powersOfTwoOnly);
        const QImage logo = loadLogoPicture(picture == QLatin1String("own") ? importedOwnPicture() : catalogueRow(picture));
        QVERIFY(!logo.isNull());
        QVERIFY(logo.width() == 512 && logo.height() != 512);
        // The sprite fills the view's width and 80 % of its height.
        const int width = 320;
        const int spriteHeight = qRound(width * double(logo.height()) / logo.width());
        const QSize size(width, spriteHeight * 5 / 4);
        OffscreenGL gl(size);
        QVERIFY(gl.isValid());
        GLCapabilities capabilities = GLCapabilities::ofCurrentContext();
        if (powersOfTwoOnly)
            capabilities.nonPowerOfTwoTextures = false;
        QvSceneRenderer renderer(capabilities);
        renderer.resize(size.width(), size.height());
        renderer.showPicture(mipChain(logo));
        glColor3d(1, 1, 1);
        renderer.drawSprites({QvVisualWindow(QvVector3d(0, 0, -5), SpriteMotion::scaleFor(logo.width(), logo.height()))});
        const QImage frame = renderer.grabFrame();

        QImage expected(size, QImage::Format_RGBX8888);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        painter.drawImage(QRect(QPoint(0, (size.height() - spriteHeight) / 2), QSize(width, spriteHeight)), logo);
        painter.end();
        // Compared at an eighth of the size: the mip level the driver picks
        // blurs edges unlike the painter's scaling, but where each colour
        // lies shows all the same.
        const auto coarse = [&](const QImage &image) {
            return image.scaled(size / 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const double share = differingColours(coarse(frame), coarse(expected));
        QVERIFY2(share < 0.02, qPrintable(QString::number(share)));
        QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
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
