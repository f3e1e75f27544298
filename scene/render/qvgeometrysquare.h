#pragma once

#include "qvgeometry.h"

// The unit square every logo sprite is drawn on: centred on the origin in
// the plane z = 0, its texture upright and unmirrored when seen from +z.
class QvGeometrySquare : public QvGeometry
{
protected:
    void build() override;
};
