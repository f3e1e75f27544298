#pragma once

#include <QObject>
#include <QOpenGLBuffer>

#include <memory>

class QOpenGLWidget;

// A shape kept in three buffer objects of its widget's context and drawn
// with the fixed-function client arrays. Subclasses fill the buffers once.
class QvGeometry : public QObject
{
    Q_OBJECT

public:
    explicit QvGeometry(QOpenGLWidget *widget);
    ~QvGeometry() override;

    void initialize();
    void draw();

    const QOpenGLBuffer &indexBuffer() const { return *m_indexBuffer; }
    const QOpenGLBuffer &texCoordBuffer() const { return *m_texCoordBuffer; }
    const QOpenGLBuffer &vertexBuffer() const { return *m_vertexBuffer; }

protected:
    virtual void build() = 0;

    QOpenGLWidget *m_widget;
    int m_vertexCount = 0;
    int m_primitiveMode;
    std::unique_ptr<QOpenGLBuffer> m_indexBuffer;
    std::unique_ptr<QOpenGLBuffer> m_texCoordBuffer;
    std::unique_ptr<QOpenGLBuffer> m_vertexBuffer;
};
