#include "preparedpicture.h"

#include "mipchain.h"

namespace {

// The corners of the stretches that texel (x, y) of `level` colours.
void addReach(ConvexOutline::Polygon &points, const QImage &level, int x, int y)
{
    const auto across = ConvexOutline::texelReach(x, level.width());
    const auto down = ConvexOutline::texelReach(y, level.height());
    for (const auto &s : across)
        for (const auto &t : down)
            points << QvVector2d(s.first, t.first) << QvVector2d(s.second, t.first)
                   << QvVector2d(s.second, t.second) << QvVector2d(s.first, t.second);
}

bool shows(const uchar *rgba)
{
    return rgba[3] != 0;
}

} // namespace

QVector<ConvexOutline::Polygon> pictureOutlines(const QVector<QImage> &levels)
{
    QVector<ConvexOutline::Polygon> outlines;
    ConvexOutline::Polygon hull;
    for (const QImage &level : levels) {
        // Only the first and the last texel that shows in a row can lie on
        // the hull.
        ConvexOutline::Polygon points = hull;
        const int width = level.width();
        for (int y = 0; y < level.height(); ++y) {
            const uchar *row = level.constScanLine(y);
            int first = 0, last = width - 1;
            while (first < width && !shows(row + 4 * first))
                ++first;
            if (first == width)
                continue;
            while (!shows(row + 4 * last))
                --last;
            addReach(points, level, first, y);
            addReach(points, level, last, y);
        }
        hull = ConvexOutline::convexHull(points);
        outlines.append(ConvexOutline::withAtMostCorners(hull, 8));
    }
    return outlines;
}

PreparedPicture preparePicture(const QImage &picture)
{
    PreparedPicture prepared{mipChain(picture), {}};
    prepared.outlines = pictureOutlines(prepared.levels);
    return prepared;
}
