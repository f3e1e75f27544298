#pragma once

#include "qvvector3d.h"

#include <array>
#include <cmath>

// The arithmetic of a sprite's flight, apart from where its random numbers
// come from.
namespace SpriteMotion {

constexpr double farDepth = -1000.0;

// From a draw in [0, 1000): 0.0001 .. 0.0003 units per millisecond of age.
inline double speedFromDraw(double draw)
{
    return (draw * 0.002 + 1.0) * 0.0001;
}

// From two draws in [0, 1000): a point on the ring at the far depth. The
// radius runs from -250 to 750, so small distances from the axis are twice
// as dense.
inline QvVector3d ringPosition(double angleDraw, double radiusDraw)
{
    const double angle = angleDraw * 0.006283185307179587;
    const double radius = (radiusDraw + 250.0) - 500.0;
    return QvVector3d(std::cos(angle) * radius, std::sin(angle) * radius, farDepth);
}

// One frame's step: the older the sprite, the longer the step.
inline double advancedDepth(double depth, double ageMs, double speed)
{
    return ageMs * speed + depth;
}

// Ten units wide, as tall as the picture's proportions ask.
inline QvVector3d scaleFor(int pictureWidth, int pictureHeight)
{
    return QvVector3d(10.0, (pictureHeight * 10.0) / pictureWidth, 1.0);
}

inline bool hasPassedViewer(double depth)
{
    return depth > 0.0;
}

// The corners of a sprite's square in eye coordinates: upper left, lower
// left, upper right, lower right. The square faces the viewer.
inline std::array<QvVector3d, 4> squareCorners(const QvVector3d &position, const QvVector3d &scale)
{
    const double left = position.x() - scale.x() * 0.5, right = position.x() + scale.x() * 0.5;
    const double top = position.y() + scale.y() * 0.5, bottom = position.y() - scale.y() * 0.5;
    const double z = position.z();
    return {QvVector3d(left, top, z), QvVector3d(left, bottom, z), QvVector3d(right, top, z),
            QvVector3d(right, bottom, z)};
}

} // namespace SpriteMotion
