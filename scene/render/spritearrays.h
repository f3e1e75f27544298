#pragma once

#include "glcapabilities.h"

#include <QVector>
#include <qopengl.h>

// A frame's corners, written here as single floats, and their way to the
// driver in one draw call. Where the context has buffer objects, they are
// rewritten in place each frame: client memory is copied anew on every
// draw, into storage some drivers take fresh pages for. Made, used and
// destroyed with its context current.
class SpriteArrays
{
public:
    explicit SpriteArrays(const GLCapabilities::BufferObjects &gl);
    ~SpriteArrays();
    SpriteArrays(const SpriteArrays &) = delete;
    SpriteArrays &operator=(const SpriteArrays &) = delete;

    // Room for `corners` corners (x, y, z and s, t each) and `indices`
    // indices, three a triangle; what was written before may go.
    void reserve(int corners, int indices);
    GLfloat *positions() { return m_positions.data(); }
    GLfloat *texCoords() { return m_texCoords.data(); }
    GLuint *indices() { return m_indices.data(); }
    // Draws the first `indices` indices' triangles over the first `corners` corners.
    void draw(int corners, int indices);

private:
    enum Buffer { Positions, TexCoords, Indices, BufferCount };
    template<typename T>
    void upload(Buffer buffer, GLenum target, const QVector<T> &values, int count);

    const GLCapabilities::BufferObjects m_gl;
    QVector<GLfloat> m_positions, m_texCoords;
    QVector<GLuint> m_indices;
    GLuint m_buffers[BufferCount] = {};
    GLsizeiptr m_bufferBytes[BufferCount] = {};  // the storage each buffer has
};
