/*
 * Creates three static-draw buffers, has the subclass's build() fill them, then draws them with
 * one indexed call. initialize() must run before draw(), which takes its count from the
 * m_vertexCount that build() leaves.
 */
#include "qvgeometry.h"

#include <qopengl.h>

static std::unique_ptr<QOpenGLBuffer> staticBuffer(QOpenGLBuffer::Type type)
{
    auto buffer = std::make_unique<QOpenGLBuffer>(type);
    buffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    return buffer;
}

QvGeometry::QvGeometry()
    : m_primitiveMode(GL_TRIANGLE_STRIP)
    , m_indexBuffer(staticBuffer(QOpenGLBuffer::IndexBuffer))
    , m_texCoordBuffer(staticBuffer(QOpenGLBuffer::VertexBuffer))
    , m_vertexBuffer(staticBuffer(QOpenGLBuffer::VertexBuffer))
{
}

QvGeometry::~QvGeometry()
{
    m_indexBuffer->destroy();
    m_texCoordBuffer->destroy();
    m_vertexBuffer->destroy();
}

void QvGeometry::initialize()
{
    m_indexBuffer->create();
    m_texCoordBuffer->create();
    m_vertexBuffer->create();
    // Uploading needs the buffers created above. The call cannot move to the constructor, where a
    // virtual call would not reach the subclass.
    build();
}

void QvGeometry::draw()
{
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);

    // Each pointer call records the buffer bound at that moment.
    m_vertexBuffer->bind();
    glVertexPointer(3, GL_DOUBLE, 0, nullptr);
    m_vertexBuffer->release();
    m_texCoordBuffer->bind();
    glTexCoordPointer(2, GL_DOUBLE, 0, nullptr);
    m_texCoordBuffer->release();

    m_indexBuffer->bind();
    // The count is of indices, 32 bits each, and null means offset 0 in the index buffer bound
    // above.
    glDrawElements(GLenum(m_primitiveMode), m_vertexCount, GL_UNSIGNED_INT, nullptr);
    m_indexBuffer->release();

    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
