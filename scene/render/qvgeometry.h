#pragma once

#include <QOpenGLBuffer>

#include <memory>

// A shape kept in three buffer objects and drawn with the fixed-function
// client arrays. Subclasses fill the buffers once. Every call needs the
// context that owns the buffers to be current, the destructor included.
class QvGeometry
{
public:
    QvGeometry();
    virtual ~QvGeometry();
    QvGeometry(const QvGeometry &) = delete;
    QvGeometry &operator=(const QvGeometry &) = delete;

    void initialize();
    void draw();

    const QOpenGLBuffer &indexBuffer() const { return *m_indexBuffer; }
    const QOpenGLBuffer &texCoordBuffer() const { return *m_texCoordBuffer; }
    const QOpenGLBuffer &vertexBuffer() const { return *m_vertexBuffer; }

protected:
    virtual void build() = 0;

    int m_vertexCount = 0;
    int m_primitiveMode;
    std::unique_ptr<QOpenGLBuffer> m_indexBuffer;
    std::unique_ptr<QOpenGLBuffer> m_texCoordBuffer;
    std::unique_ptr<QOpenGLBuffer> m_vertexBuffer;
};
