/*
 * Checks the geometry that closes in on the visible part of a picture at each mip level: how far a
 * texel reaches, the convex hull, the cut to a few corners, the choice of level by scale, and the
 * outlines built for whole pictures. A slot ending in _data fills a table, and its namesake then
 * runs once per row. Polygons run counter-clockwise in (s, t), where 1 is the far edge of the
 * picture, and become QPolygonF for the tables and comparisons. The picture tests also walk the
 * texels of every level and look for one that its outline leaves out.
 */
#include "convexoutline.h"
#include "kelvoratest.h"
#include "logopicture.h"
#include "mipchain.h"
#include "preparedpicture.h"
#include "sceneprojection.h"
#include "texturelayout.h"

#include <QPainter>
#include <QPolygonF>

using ConvexOutline::Polygon;
using Stretches = QVector<std::pair<double, double>>;
// The macro takes one argument, and the comma inside std::pair<double, double> would split the
// type in two, hence the alias. The declaration lets a test table hold the type as a column.
Q_DECLARE_METATYPE(Stretches)

static Polygon polygon(std::initializer_list<QPointF> points)
{
    Polygon result;
    for (const QPointF &point : points)
        result << QvVector2d(point.x(), point.y());
    return result;
}

// QPolygonF holds QPointF, whose == allows a tiny difference, so rounding in the last digits fails
// neither QCOMPARE nor indexOf below.
static QPolygonF shown(const Polygon &polygon)
{
    QPolygonF result;
    for (const QvVector2d &point : polygon)
        result << QPointF(point.x(), point.y());
    return result;
}

// Convex and counter-clockwise in (s, t), or on its boundary.
static bool contains(const Polygon &outline, const QvVector2d &point)
{
    // A point is inside when it lies to the left of each edge or on it; the modulo adds the edge
    // from the last corner back to the first. The slack of 1e-12 keeps a point on an edge inside
    // when rounding puts it a hair to the right.
    for (int i = 0; i < outline.size(); ++i)
        if (ConvexOutline::turn(outline[i], outline[(i + 1) % outline.size()], point) < -1e-12)
            return false;
    return true;
}

static double area(const Polygon &outline)
{
    // Each turn from the origin along an edge is twice the signed area of that triangle. The unit
    // square gives 0 + 1 + 1 + 0 = 2, halved to 1. Clockwise corners give a negative area, and no
    // corners give 0.
    double twice = 0;
    for (int i = 0; i < outline.size(); ++i)
        twice += ConvexOutline::turn(QvVector2d(), outline[i], outline[(i + 1) % outline.size()]);
    return twice / 2;
}

// Every texel of every level whose alpha is above zero, with the half texel
// around it, lies inside the outline of its level, where it reaches the
// part of the texture the picture fills.
static QString firstTexelOutside(const QVector<QImage> &levels, const QVector<Polygon> &outlines,
                                 const QSizeF &filled)
{
    for (int k = 0; k < levels.size(); ++k) {
        const QImage &level = levels[k];
        // The picture's size in texels of this level, so that dividing by it gives 1 at the
        // picture's edge and not at the texture's. A picture 12 wide in a texture 16 wide fills
        // 0.75 of it: w is 12 at level 0 and 6 at level 1, and may be a fraction further down.
        const double w = level.width() * filled.width(), h = level.height() * filled.height();
        for (int y = 0; y < level.height(); ++y)
            for (int x = 0; x < level.width(); ++x) {
                // A texel in the padding still counts while its half texel reaches back into the
                // picture: with w = 12, texel 12 starts at 11.5 / 12 and is checked, texel 13
                // starts at 12.5 / 12 and is skipped.
                if (level.pixelColor(x, y).alpha() == 0 || (x - 0.5) / w >= 1 || (y - 0.5) / h >= 1)
                    continue;
                // The outline is convex, so holding the four corners of the widened texel means
                // holding all of it. The bounds cut off what sticks out past the picture's edges.
                for (double s : {(x - 0.5) / w, (x + 1.5) / w})
                    for (double t : {(y - 0.5) / h, (y + 1.5) / h})
                        if (!contains(outlines[k], QvVector2d(qBound(0.0, s, 1.0), qBound(0.0, t, 1.0))))
                            return QStringLiteral("level %1 texel %2,%3").arg(k).arg(x).arg(y);
            }
    }
    // An empty string means that no texel was left out; otherwise the text names the first one
    // found.
    return {};
}

static QImage disc(int side, double radius)
{
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn on it.
    // Antialiasing then gives the rim partly transparent texels, which count as visible too.
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
    return picture;
}

class TestOutline : public QObject
{
    Q_OBJECT

private slots:
    void texelReach_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<Stretches>("stretches");
        // A texel reaches half a texel beyond both of its sides: index 3 of 8 runs from (3 - 0.5)
        // / 8 = 0.3125 to (3 + 1.5) / 8 = 0.5625. Index 0 would start at -0.0625, and that part
        // comes back as 0.9375 to 1.
        QTest::newRow("inside") << 3 << 8 << Stretches{{0.3125, 0.5625}};
        QTest::newRow("first wraps to the far end") << 0 << 8 << Stretches{{0.0, 0.1875}, {0.9375, 1.0}};
        QTest::newRow("last wraps to the near end") << 7 << 8 << Stretches{{0.8125, 1.0}, {0.0, 0.0625}};
        // One texel reaches from -0.5 to 1.5: the whole range, and a half wrapped round from
        // either side. The stretches may overlap, and their order counts, as the vectors are
        // compared whole.
        QTest::newRow("the only one: everywhere") << 0 << 1 << Stretches{{0.0, 1.0}, {0.5, 1.0}, {0.0, 0.5}};
    }
    void texelReach()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(Stretches, stretches);
        QCOMPARE(ConvexOutline::texelReach(index, count), stretches);
    }

    void convexHull_data()
    {
        QTest::addColumn<QPolygonF>("points");
        QTest::addColumn<QPolygonF>("hull");
        QTest::newRow("square with a point inside and one on an edge")
            << shown(polygon({{1, 1}, {0.5, 0.5}, {0, 1}, {0.5, 0}, {0, 0}, {1, 0}}))
            << shown(polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
        // Repeated points must not come out as corners of no length.
        QTest::newRow("a triangle given twice")
            << shown(polygon({{0.2, 0.9}, {0.5, 0.1}, {0.8, 0.9}, {0.8, 0.9}, {0.5, 0.1}, {0.2, 0.9}}))
            << shown(polygon({{0.2, 0.9}, {0.5, 0.1}, {0.8, 0.9}}));
        QTest::newRow("two points") << shown(polygon({{0.7, 0.5}, {0.2, 0.5}}))
                                    << shown(polygon({{0.2, 0.5}, {0.7, 0.5}}));
        QTest::newRow("none") << QPolygonF() << QPolygonF();
    }
    void convexHull()
    {
        QFETCH(QPolygonF, points);
        QFETCH(QPolygonF, hull);
        Polygon input;
        for (const QPointF &point : points)
            input << QvVector2d(point.x(), point.y());
        // The start counts here as well as the order: the expected hulls begin at the smallest s
        // and, where two points share it, at the smaller t, as (0, 0) does in the square.
        QCOMPARE(shown(ConvexOutline::convexHull(input)), hull);
    }

    void atMostCorners_data()
    {
        QTest::addColumn<QPolygonF>("hull");
        QTest::addColumn<int>("corners");
        QTest::addColumn<QPolygonF>("outline");
        const QPolygonF octagon = shown(polygon(
            {{0.25, 0}, {0.75, 0}, {1, 0.25}, {1, 0.75}, {0.75, 1}, {0.25, 1}, {0, 0.75}, {0, 0.25}}));
        QTest::newRow("few enough corners already") << octagon << 8 << octagon;
        // Dropping an edge draws its neighbours on until they meet. Without a slanted edge they
        // meet in a corner of the square, which adds 0.25 * 0.25 / 2 = 0.03125. Without the bottom
        // edge the slanted ones would meet at (0.5, -0.25), outside the picture, so the straight
        // edges stay.
        QTest::newRow("an octagon's cut corners go") << octagon << 4
                                                     << shown(polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
        // The short slanted edge goes: its neighbours meet at (0.62, 0.2), which adds only 0.02 *
        // 0.02 / 2 = 0.0002 to the area.
        QTest::newRow("the cheapest edge goes first")
            << shown(polygon({{0.4, 0.2}, {0.6, 0.2}, {0.62, 0.22}, {0.62, 0.8}, {0.4, 0.8}})) << 4
            << shown(polygon({{0.4, 0.2}, {0.62, 0.2}, {0.62, 0.8}, {0.4, 0.8}}));
        // Drawn on, the edges next to any one would meet outside the picture.
        QTest::newRow("no edge can go inside the square: the bounding box")
            << shown(polygon({{0, 0}, {1, 0}, {1, 0.1}, {0.5, 1}, {0, 0.1}})) << 4
            << shown(polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    }
    void atMostCorners()
    {
        QFETCH(QPolygonF, hull);
        QFETCH(int, corners);
        QFETCH(QPolygonF, outline);
        Polygon input;
        for (const QPointF &point : hull)
            input << QvVector2d(point.x(), point.y());
        const QPolygonF result = shown(ConvexOutline::withAtMostCorners(input, corners));
        // The sizes must agree before the corners are paired up, as the loop below indexes both
        // polygons by the same count.
        QCOMPARE(result.size(), outline.size());
        // Where the corners start does not matter; their order does.
        const int start = outline.indexOf(result.value(0));
        QVERIFY2(start >= 0, qPrintable(QStringLiteral("starts at %1,%2").arg(result[0].x()).arg(result[0].y())));
        for (int i = 0; i < result.size(); ++i) {
            // Walks the expected outline from wherever the result starts and wraps past its end,
            // so a rotated outline passes and a reversed one does not.
            const QPointF expected = outline[(start + i) % outline.size()];
            QVERIFY2(qAbs(result[i].x() - expected.x()) < 1e-9 && qAbs(result[i].y() - expected.y()) < 1e-9,
                     qPrintable(QStringLiteral("corner %1: %2,%3").arg(i).arg(result[i].x()).arg(result[i].y())));
        }
    }

    // A circle of many corners keeps inside eight, nearly as close as the
    // regular octagon around it.
    void eightCornersHoldACircle()
    {
        // 200 points, 1.8 degrees apart, at radius 0.4 around the middle, counter-clockwise like
        // the other hulls handed to withAtMostCorners.
        Polygon circle;
        for (int i = 0; i < 200; ++i)
            circle << QvVector2d(0.5 + 0.4 * std::cos(i * M_PI / 100), 0.5 + 0.4 * std::sin(i * M_PI / 100));
        const Polygon outline = ConvexOutline::withAtMostCorners(circle, 8);
        QCOMPARE(outline.size(), 8);
        for (const QvVector2d &point : circle)
            QVERIFY(contains(outline, point));
        // A regular octagon around a circle of radius r has the area 8 * tan(pi / 8) * r * r, here
        // about 0.530, against 0.503 for the circle itself. The limit of 1.02 times that leaves
        // about 0.541.
        const double regularOctagon = 8 * std::tan(M_PI / 8) * 0.4 * 0.4;
        QVERIFY2(area(outline) < 1.02 * regularOctagon, qPrintable(QString::number(area(outline))));
    }

    // The level of mip levels sampled: 0 up close, one more each time the
    // picture shows at half the size, half a level early.
    void outlineLevel_data()
    {
        QTest::addColumn<double>("texelsPerPixel");
        QTest::addColumn<int>("level");
        QTest::newRow("enlarged twice") << 0.5 << 0;
        QTest::newRow("enlarged a little: the next level may come in") << 0.75 << 1;
        QTest::newRow("one to one") << 1.0 << 1;
        QTest::newRow("halved: levels 1 and 2") << 2.0 << 2;
        // The rows fit floor(log2(texelsPerPixel) + 1.5), which steps up at 2^1.5 = 2.83: 2.8
        // gives 2.985 and so level 2, 2.9 gives 3.036 and so level 3.
        QTest::newRow("shrunk 2.8 times") << 2.8 << 2;
        QTest::newRow("shrunk 2.9 times") << 2.9 << 3;
        QTest::newRow("a 512 picture on one pixel") << 512.0 << 10;
        // Zero and infinity have no finite logarithm, yet each must give a level that can be used
        // as a number: 0 and 63.
        QTest::newRow("no size") << 0.0 << 0;
        QTest::newRow("infinitely far") << qInf() << 63;
    }
    void outlineLevel()
    {
        QFETCH(double, texelsPerPixel);
        QFETCH(int, level);
        QCOMPARE(ConvexOutline::outlineLevel(texelsPerPixel), level);
    }

    // Pixels per unit of the scene, which pick the outline: the same on a
    // window showing the whole view and on one monitor of a flight across
    // two, which shows half the view at the same scale.
    void pixelsPerUnit_data()
    {
        QTest::addColumn<QRect>("view");
        QTest::addColumn<QRect>("part");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("pixels");
        QTest::newRow("whole view, 10 units away") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << 10.0 << 96.0;
        // In these rows the view is twice as wide as the distance. At 10 units half of the 3840
        // pixels covers 10 units, so 1920 / 10 = 192 pixels per unit, the same as 3840 / 20 for
        // the whole view.
        QTest::newRow("right of two monitors") << QRect(0, 0, 3840, 1080) << QRect(1920, 0, 1920, 1080) << 10.0 << 192.0;
        QTest::newRow("half a unit away") << QRect(0, 0, 1000, 800) << QRect(0, 0, 1000, 800) << 0.5 << 1000.0;
    }
    void pixelsPerUnit()
    {
        QFETCH(QRect, view);
        QFETCH(QRect, part);
        QFETCH(double, distance);
        QFETCH(double, pixels);
        // The leading :: picks the function under test; without it the name would mean this slot.
        QVERIFY(qAbs(::pixelsPerUnit(distance, part.width(), sceneFrustum(view, part)) - pixels) < 1e-9);
    }

    void outlinesOfPictures_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QPolygonF>("finest");  // empty: only checked to hold every texel
        QTest::addColumn<double>("largestFinestArea");
        QTest::addColumn<QSize>("texture");  // empty: the picture's own size
        QImage opaque(16, 8, QImage::Format_RGB32);
        opaque.fill(Qt::gray);
        QImage blank(16, 16, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        QImage middle = blank;
        // The painter is a temporary that ends with the statement, so the image is free to be
        // copied in the rows below.
        QPainter(&middle).fillRect(4, 6, 8, 2, Qt::red);
        QImage corner = blank;
        corner.setPixelColor(0, 0, Qt::red);
        QTest::newRow("opaque: the whole square") << opaque << shown(ConvexOutline::unitSquare()) << 1.0 << QSize();
        QTest::newRow("blank: nothing") << blank << QPolygonF() << 0.0 << QSize();
        // Level 0's half texel around 4..12 x 6..8 of 16.
        QTest::newRow("a bar in the middle")
            << middle << shown(polygon({{3.5 / 16, 5.5 / 16}, {12.5 / 16, 5.5 / 16}, {12.5 / 16, 8.5 / 16}, {3.5 / 16, 8.5 / 16}}))
            << 1.0 << QSize();
        // Its reach wraps round to the other three corners, as the texture repeats.
        QTest::newRow("one texel in a corner") << corner << QPolygonF() << 1.0 << QSize();
        // The disc covers pi * 20 * 20 / (64 * 64) = 0.31 of the square. The limit of 0.45 leaves
        // room for the reach and the eight corners, but not for a bounding box that has grown to
        // the whole square.
        QTest::newRow("a disc") << disc(64, 20) << QPolygonF() << 0.45 << QSize();
        QTest::newRow("logo 0") << loadLogoPicture(0) << QPolygonF() << 1.0 << QSize();
        // Padded, the texture's coarse levels mix the picture with the
        // padding, and wrap round to what lies beyond the picture's edges.
        QTest::newRow("opaque, padded: the whole square")
            << opaque.copy(0, 0, 12, 5) << shown(ConvexOutline::unitSquare()) << 1.0 << QSize(16, 8);
        // Corners are fractions of the 13 x 10 picture, not of the 16 x 16 texture, so the same
        // bar as above is now divided by 13 and 10.
        QTest::newRow("a bar, padded") << middle.copy(0, 0, 13, 10)
            << shown(polygon({{3.5 / 13, 5.5 / 10}, {12.5 / 13, 5.5 / 10}, {12.5 / 13, 8.5 / 10}, {3.5 / 13, 8.5 / 10}}))
            << 1.0 << QSize(16, 16);
        // The disc spans rows 5 to 35, so the cut to 36 rows leaves it whole. It covers pi * 15 *
        // 15 / (40 * 36) = 0.49 of the picture.
        QTest::newRow("a disc, padded") << disc(40, 15).copy(0, 0, 40, 36) << QPolygonF() << 0.65 << QSize(64, 64);
        QTest::newRow("a tall logo, padded") << loadLogoPicture(2) << QPolygonF() << 1.0 << QSize(512, 1024);
    }
    void outlinesOfPictures()
    {
        QFETCH(QImage, picture);
        QFETCH(QPolygonF, finest);
        QFETCH(double, largestFinestArea);
        QFETCH(QSize, texture);
        // The share of the texture that the picture fills: 12 x 5 in 16 x 8 gives 0.75 x 0.625.
        // Without a texture size the picture is the texture.
        const QSizeF filled = texture.isEmpty() ? QSizeF(1, 1)
                                                : QSizeF(double(picture.width()) / texture.width(),
                                                         double(picture.height()) / texture.height());
        const QVector<QImage> levels
            = texture.isEmpty() ? mipChain(picture) : mipChain(paddedPicture(mipChain(picture).first(), texture));
        const QVector<Polygon> outlines = pictureOutlines(levels, filled);
        QCOMPARE(outlines.size(), levels.size());
        for (const Polygon &outline : outlines)
            QVERIFY(outline.size() <= 8);
        const QString outside = firstTexelOutside(levels, outlines, filled);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        // An empty polygon in the table has two meanings. With a largest area of 0 the outline
        // must be empty; with a larger one there is no exact shape to compare, and only the area
        // and the texels are checked.
        if (!finest.isEmpty() || largestFinestArea == 0)
            QCOMPARE(shown(outlines.first()), finest);
        QVERIFY2(area(outlines.first()) <= largestFinestArea, qPrintable(QString::number(area(outlines.first()))));
        // By the last level a texel reaches everywhere, so a picture with anything visible in it
        // needs the whole square there.
        if (largestFinestArea > 0)
            QCOMPARE(shown(outlines.last()), shown(ConvexOutline::unitSquare()));
    }

    void preparedPictureHasLevelsAndOutlines()
    {
        const QImage picture = disc(32, 10);
        const PreparedPicture prepared = preparePicture(picture);
        QCOMPARE(prepared.levels, mipChain(picture));
        // The fraction filled is left out, so preparePicture has to match pictureOutlines with its
        // default.
        QCOMPARE(prepared.outlines, pictureOutlines(prepared.levels));
        QCOMPARE(preparePicture(QImage()).outlines.size(), 0);
    }
};

KELVORA_TEST_MAIN(TestOutline)
#include "tst_outline.moc"
