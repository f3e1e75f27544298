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
// whatever its turn. The turn is worked out once for a frame's sprites.
class ViewReach
{
public:
    ViewReach(double tumbleDegrees, const FrustumBounds &frustum)
        : m_cos(std::cos(qDegreesToRadians(tumbleDegrees)))
        , m_sin(std::sin(qDegreesToRadians(tumbleDegrees)))
        , m_frustum(frustum)
    {
    }

    bool reaches(double x, double y, double z, double width, double height) const
    {
        const double depth = -z;
        if (depth < m_frustum.nearPlane)
            return false;
        const double eyeX = x * m_cos - y * m_sin;
        const double eyeY = x * m_sin + y * m_cos;
        const double reach = std::sqrt(width * width + height * height) / 2.0;
        const double scale = depth / m_frustum.nearPlane;
        return eyeX + reach >= m_frustum.left * scale && eyeX - reach <= m_frustum.right * scale
            && eyeY + reach >= m_frustum.bottom * scale && eyeY - reach <= m_frustum.top * scale;
    }

private:
    const double m_cos, m_sin;
    const FrustumBounds m_frustum;
};

inline bool reachesView(double x, double y, double z, double width, double height, double tumbleDegrees,
                        const FrustumBounds &frustum)
{
    return ViewReach(tumbleDegrees, frustum).reaches(x, y, z, width, height);
}

// Pixels across one unit of the scene, facing the viewer `distance` units
// away, in a viewport `width` pixels wide showing `frustum`.
inline double pixelsPerUnit(double distance, int width, const FrustumBounds &frustum)
{
    return width * frustum.nearPlane / ((frustum.right - frustum.left) * distance);
}
