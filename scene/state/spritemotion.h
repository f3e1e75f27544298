#pragma once

#include "qvvector3d.h"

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

// Where the point of the picture `s` across from its left edge and `t` down
// from its top (both 0 to 1) lies on a sprite, in eye coordinates. The
// sprite faces the viewer.
inline QvVector3d pointOnSprite(const QvVector3d &position, const QvVector3d &scale, double s, double t)
{
    return QvVector3d(position.x() + (s - 0.5) * scale.x(), position.y() + (0.5 - t) * scale.y(), position.z());
}

} // namespace SpriteMotion
