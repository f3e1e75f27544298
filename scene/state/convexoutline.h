#pragma once

#include "qvvector2d.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Convex polygons around what a picture shows, in picture-normalised
// coordinates: s from 0 at the picture's left edge to 1 at its right, t from
// 0 at its top to 1 at its bottom. Corners run counter-clockwise in (s, t).
namespace ConvexOutline {

using Polygon = QVector<QvVector2d>;

// Which outline (around mip levels 0 to k) a sprite needs whose picture
// shows `texelsPerPixel` texels of level 0 to a screen pixel. Shrunk, it
// samples levels up to floor(log2 texelsPerPixel) + 1; enlarged, level 0
// only. Half a level more leaves room for a driver's rougher logarithm.
inline int outlineLevel(double texelsPerPixel)
{
    if (!(texelsPerPixel > 0))
        return 0;
    // Past 2^62 every outline is the last one anyway; an infinity stops there too.
    return std::max(0, std::min(std::ilogb(texelsPerPixel * 1.4142135623730951), 62) + 1);
}

inline Polygon unitSquare()
{
    return {QvVector2d(0, 0), QvVector2d(1, 0), QvVector2d(1, 1), QvVector2d(0, 1)};
}

// Positive where o, a, b turn counter-clockwise.
inline double turn(const QvVector2d &o, const QvVector2d &a, const QvVector2d &b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// The stretches of [0, 1] that texel `index` of `count` along one side can
// colour once filtered: the texel widened by half a texel on either side
// (linear filtering's reach), with what falls past an end of the picture
// coming back in at the other, as the texture repeats.
inline QVector<std::pair<double, double>> texelReach(int index, int count)
{
    const double from = (index - 0.5) / count, to = (index + 1.5) / count;
    QVector<std::pair<double, double>> stretches{{std::max(from, 0.0), std::min(to, 1.0)}};
    if (from < 0.0)
        stretches.append({1.0 + from, 1.0});
    if (to > 1.0)
        stretches.append({0.0, to - 1.0});
    return stretches;
}

// The convex hull, counter-clockwise, with no corner on a straight edge
// (Andrew's monotone chain).
inline Polygon convexHull(Polygon points)
{
    std::sort(points.begin(), points.end(), [](const QvVector2d &a, const QvVector2d &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    Polygon hull(2 * points.size());
    int size = 0;
    const auto add = [&](const QvVector2d &point, int keep) {
        while (size > keep && turn(hull[size - 2], hull[size - 1], point) <= 0)
            --size;
        hull[size++] = point;
    };
    for (const QvVector2d &point : points)
        add(point, 1);
    const int lower = size;
    for (int i = points.size() - 2; i >= 0; --i)
        add(points[i], lower);
    hull.resize(size - 1);  // the last is the first again
    return hull;
}

inline Polygon boundingBox(const Polygon &points)
{
    double left = 1, top = 1, right = 0, bottom = 0;
    for (const QvVector2d &point : points) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    return {QvVector2d(left, top), QvVector2d(right, top), QvVector2d(right, bottom), QvVector2d(left, bottom)};
}

// A convex polygon of at most `corners` corners around the convex polygon
// `hull`, inside the unit square. Edge by edge, the one whose removal adds
// the least area goes: its neighbours are drawn on until they meet. Where no
// edge can go without leaving the square, the bounding box does.
inline Polygon withAtMostCorners(Polygon hull, int corners)
{
    const double slack = 1e-9;
    const auto inSquare = [&](const QvVector2d &p) {
        return p.x() >= -slack && p.x() <= 1 + slack && p.y() >= -slack && p.y() <= 1 + slack;
    };
    while (hull.size() > corners) {
        const int n = hull.size();
        int best = -1;
        double bestArea = std::numeric_limits<double>::infinity();
        QvVector2d bestPoint;
        for (int i = 0; i < n; ++i) {
            const QvVector2d &a = hull[(i + n - 1) % n], &b = hull[i], &c = hull[(i + 1) % n],
                             &d = hull[(i + 2) % n];
            // b + u (b - a) = c + v (c - d), both lines drawn on beyond the edge b c.
            const double rx = b.x() - a.x(), ry = b.y() - a.y(), qx = c.x() - d.x(), qy = c.y() - d.y();
            const double denominator = rx * qy - ry * qx;
            if (denominator == 0)
                continue;
            const double ex = c.x() - b.x(), ey = c.y() - b.y();
            const double u = (ex * qy - ey * qx) / denominator, v = (ex * ry - ey * rx) / denominator;
            if (u < 0 || v < 0)
                continue;
            const QvVector2d meet(b.x() + u * rx, b.y() + u * ry);
            const double area = turn(b, meet, c) < 0 ? -turn(b, meet, c) : turn(b, meet, c);
            if (inSquare(meet) && area < bestArea) {
                best = i;
                bestArea = area;
                bestPoint = meet;
            }
        }
        if (best < 0)
            return boundingBox(hull);
        hull[best] = QvVector2d(std::clamp(bestPoint.x(), 0.0, 1.0), std::clamp(bestPoint.y(), 0.0, 1.0));
        hull.remove((best + 1) % n);
    }
    return hull;
}

} // namespace ConvexOutline
