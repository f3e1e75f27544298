#pragma once

#include "qvvector3d.h"

class QImage;
class QRandomGenerator;

// One copy of the logo: it starts on a ring far away, flies towards the
// viewer ever faster and starts again far away once it has passed. Only the
// flight: the renderer draws it. The scene hands in its clock and random
// generator, so every sprite of a scene draws from one sequence.
class QvVisualWindow
{
public:
    QvVisualWindow() = default;
    // A sprite put somewhere by hand; with no speed it stays there.
    QvVisualWindow(const QvVector3d &position, const QvVector3d &scale) : m_position(position), m_scale(scale) {}

    // First placement of a new sprite, at scene time `frameTime`.
    void initialize(const QImage &picture, double frameTime, QRandomGenerator &random);
    // One frame's move after drawing; respawns a sprite that passed the viewer.
    void advance(double frameTime, QRandomGenerator &random);
    void updateScale(const QImage &picture);
    void respawn(double frameTime, QRandomGenerator &random);

    QvVector3d position() const { return m_position; }
    QvVector3d scale() const { return m_scale; }
    double speed() const { return m_speed; }
    double startTime() const { return m_startTime; }

private:
    double m_speed = 0.0;
    double m_startTime = 0.0;
    QvVector3d m_position;
    QvVector3d m_scale;
};
