#pragma once

#include <type_traits>

// A vertex position, a sprite's position or its per-axis scale. Arrays of it
// are uploaded to OpenGL as they lie in memory: three tightly packed doubles.
class QvVector3d
{
public:
    QvVector3d() = default;
    QvVector3d(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }
    void setZ(double z) { m_z = z; }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};

static_assert(std::is_standard_layout<QvVector3d>::value, "QvVector3d is uploaded as raw memory");
static_assert(sizeof(QvVector3d) == 3 * sizeof(double), "QvVector3d must be three packed doubles");
