#pragma once

#include "qvvector3d.h"

#include <QObject>

#include <memory>

class QtKelvora;
class QvGeometrySquare;

// One copy of the logo: it starts on a ring far away, flies towards the
// viewer ever faster and starts again far away once it has passed.
class QvVisualWindow : public QObject
{
    Q_OBJECT

public:
    explicit QvVisualWindow(QtKelvora *scene);
    ~QvVisualWindow() override;

    void initialize();
    void render();
    void updateScale();
    void respawn();

    QvVector3d position() const { return m_position; }
    QvVector3d scale() const { return m_scale; }
    double speed() const { return m_speed; }
    double startTime() const { return m_startTime; }
    const QvGeometrySquare *geometry() const { return m_geometry.get(); }

private:
    double draw(double bound);

    QtKelvora *m_scene;
    double m_speed = 0.0;
    double m_startTime = 0.0;
    QvVector3d m_position;
    QvVector3d m_scale;
    std::unique_ptr<QvGeometrySquare> m_geometry;
};
