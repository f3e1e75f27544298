#include "preparedpicture.h"

#include "mipchain.h"

#include <algorithm>

namespace {

using Stretches = QVector<std::pair<double, double>>;

// Texture stretches as the picture's own, where it fills `filled` of the
// texture from 0: what lies past the picture is never drawn.
Stretches inPicture(const Stretches &stretches, double filled)
{
    Stretches inside;
    for (const auto &stretch : stretches)
        if (stretch.first < filled)
            inside.append({stretch.first / filled, std::min(stretch.second / filled, 1.0)});
    return inside;
}

// The corners of the stretches that texel (x, y) of `level` colours.
void addReach(ConvexOutline::Polygon &points, const QImage &level, const QSizeF &filled, int x, int y)
{
    const Stretches across = inPicture(ConvexOutline::texelReach(x, level.width()), filled.width());
    const Stretches down = inPicture(ConvexOutline::texelReach(y, level.height()), filled.height());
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

QVector<ConvexOutline::Polygon> pictureOutlines(const QVector<QImage> &levels, const QSizeF &filled)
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
            addReach(points, level, filled, first, y);
            addReach(points, level, filled, last, y);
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
