/*
 * Fills the base class's buffers with four corners, matched by position with their texture
 * coordinates, for its triangle strip.
 */
#include "qvgeometrysquare.h"

#include "qvvector2d.h"
#include "qvvector3d.h"

#include <QVector>

static void upload(QOpenGLBuffer &buffer, const void *data, int bytes)
{
    buffer.bind();
    buffer.allocate(data, bytes);
    buffer.release();
}

void QvGeometrySquare::build()
{
    m_vertexCount = 4;

    // Upper left, lower left, upper right, lower right: the strip's triangles 0-1-2 and 2-1-3 both
    // turn counter-clockwise seen from +z.
    const QVector<QvVector3d> vertices = {
        {-0.5, 0.5, 0.0}, {-0.5, -0.5, 0.0}, {0.5, 0.5, 0.0}, {0.5, -0.5, 0.0}};
    upload(*m_vertexBuffer, vertices.constData(), m_vertexCount * QvVector3d::byteSize());

    // t = 0 on the upper edge: the picture's first row is its top.
    const QVector<QvVector2d> texCoords = {{0.0, 0.0}, {0.0, 1.0}, {1.0, 0.0}, {1.0, 1.0}};
    upload(*m_texCoordBuffer, texCoords.constData(), m_vertexCount * QvVector2d::byteSize());

    const QVector<quint32> indices = {0, 1, 2, 3};
    upload(*m_indexBuffer, indices.constData(), m_vertexCount * int(sizeof(quint32)));
}
