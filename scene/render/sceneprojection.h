#pragma once

#include <algorithm>

// The scene's perspective: a 90 degree horizontal field of view, the
// vertical one following the surface's proportions.
struct FrustumBounds
{
    double right;  // left is -right
    double top;    // bottom is -top
    double nearPlane;  // not "near" and "far": Windows' headers take those
    double farPlane;
};

// Pixels across one unit of the scene, facing the viewer `distance` units
// away, on a surface `width` pixels wide: the view is twice the distance wide.
inline double pixelsPerUnit(double distance, int width)
{
    return width / (2.0 * distance);
}

// An empty surface counts as one pixel wide and high, so the projection
// stays finite and valid.
inline FrustumBounds sceneFrustum(int width, int height)
{
    const double nearPlane = 0.1;
    return {nearPlane, (std::max(height, 1) * nearPlane) / std::max(width, 1), nearPlane, 1000000.0};
}
