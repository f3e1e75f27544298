/*
 * Hands a frame's triangles to the driver through three buffer objects, or straight from client
 * memory where the context lacks them. reserve() sizes the arrays, the caller writes through their
 * pointers, then draw() sends only the counts given.
 */
#include "spritearrays.h"

SpriteArrays::SpriteArrays(const GLCapabilities::BufferObjects &gl)
    : m_gl(gl)
{
    if (m_gl.present())
        m_gl.gen(BufferCount, m_buffers);
}

SpriteArrays::~SpriteArrays()
{
    if (m_gl.present())
        m_gl.remove(BufferCount, m_buffers);
}

void SpriteArrays::reserve(int corners, int indices)
{
    // Resizing may move the arrays, so their pointers must be fetched after this.
    m_positions.resize(3 * corners);
    m_texCoords.resize(2 * corners);
    m_indices.resize(indices);
}

void SpriteArrays::draw(int corners, int indices)
{
    if (!m_gl.present()) {
        glVertexPointer(3, GL_FLOAT, 0, m_positions.constData());
        glTexCoordPointer(2, GL_FLOAT, 0, m_texCoords.constData());
        glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, m_indices.constData());
        return;
    }
    // Each pointer is an offset into the buffer bound when it is given.
    upload(Positions, GL_ARRAY_BUFFER, m_positions, 3 * corners);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    upload(TexCoords, GL_ARRAY_BUFFER, m_texCoords, 2 * corners);
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    upload(Indices, GL_ELEMENT_ARRAY_BUFFER, m_indices, indices);
    glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr);
}

// Storage as large as the arrays' room, made again only when that grows.
template<typename T>
void SpriteArrays::upload(Buffer buffer, GLenum target, const QVector<T> &values, int count)
{
    // Left bound on return, for the pointer or draw call that follows.
    m_gl.bind(target, m_buffers[buffer]);
    const GLsizeiptr room = GLsizeiptr(sizeof(T)) * values.size();
    if (room > m_bufferBytes[buffer]) {
        // Sized by room, not count: 400 corners reserved take 4800 bytes of positions even if 100
        // are drawn, so later frames within that room reuse the storage.
        m_gl.data(target, room, nullptr, GL_STREAM_DRAW);
        m_bufferBytes[buffer] = room;
    }
    m_gl.subData(target, 0, GLsizeiptr(sizeof(T)) * count, values.constData());
}
