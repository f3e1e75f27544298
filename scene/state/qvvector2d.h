#pragma once

#include <type_traits>

// A texture coordinate. Arrays of it are uploaded to OpenGL as they lie in
// memory, so it must stay two tightly packed doubles.
class QvVector2d
{
public:
    QvVector2d() = default;
    QvVector2d(double x, double y) : m_x(x), m_y(y) {}

    double x() const { return m_x; }
    double y() const { return m_y; }

private:
    double m_x = 0.0;
    double m_y = 0.0;
};

static_assert(std::is_standard_layout<QvVector2d>::value, "QvVector2d is uploaded as raw memory");
static_assert(sizeof(QvVector2d) == 2 * sizeof(double), "QvVector2d must be two packed doubles");
