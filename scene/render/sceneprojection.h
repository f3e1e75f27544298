#pragma once

#include <QRect>
#include <QtMath>

#include <algorithm>
#include <cmath>

// The scene's perspective: a 90 degree horizontal field of view across the
// whole view, the vertical one following its proportions. A window shows
// the whole view, or its own part of it: one monitor of a flight across
// several sees the part of the desktop it covers, through an off-centre
// frustum.
struct FrustumBounds
{
    double left;
    double right;
    double bottom;
    double top;
    double nearPlane;  // not "near" and "far": Windows' headers take those
    double farPlane;
};

// The part `part` (in pixels, y down, in the coordinates of `view`) of a
// view. An empty view counts as one pixel wide and high, so the projection
// stays finite and valid.
inline FrustumBounds sceneFrustum(const QRect &view, const QRect &part)
{
    const double nearPlane = 0.1;
    const double width = std::max(view.width(), 1), height = std::max(view.height(), 1);
    const double right = nearPlane, top = height * nearPlane / width;
    const auto across = [&](int x) { return -right + 2.0 * right * (x - view.x()) / width; };
    const auto down = [&](int y) { return top - 2.0 * top * (y - view.y()) / height; };
    return {across(part.x()), across(part.x() + part.width()), down(part.y() + part.height()), down(part.y()),
            nearPlane, 1000000.0};
}

// A window that shows the whole view.
inline FrustumBounds sceneFrustum(int width, int height)
{
    const QRect whole(0, 0, std::max(width, 1), std::max(height, 1));
    return sceneFrustum(whole, whole);
}

// Whether a square of `width` x `height` centred at (x, y, z) in the scene,
// turned by `tumbleDegrees` about the line of sight, can show any pixel
// inside `frustum`. Conservative: the square counts as the circle around it,
// whatever its turn.
inline bool reachesView(double x, double y, double z, double width, double height, double tumbleDegrees,
                        const FrustumBounds &frustum)
{
    const double depth = -z;
    if (depth < frustum.nearPlane)
        return false;
    const double angle = qDegreesToRadians(tumbleDegrees);
    const double eyeX = x * std::cos(angle) - y * std::sin(angle);
    const double eyeY = x * std::sin(angle) + y * std::cos(angle);
    const double reach = std::hypot(width, height) / 2.0;
    const double scale = depth / frustum.nearPlane;
    return eyeX + reach >= frustum.left * scale && eyeX - reach <= frustum.right * scale
        && eyeY + reach >= frustum.bottom * scale && eyeY - reach <= frustum.top * scale;
}
