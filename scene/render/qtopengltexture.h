#pragma once

#include <QOpenGLFunctions>
#include <QSize>
#include <QVector>

class QImage;

// The logo's mip-mapped texture, uploaded from levels made beforehand
// (mipChain) straight into new storage: a software driver would otherwise
// clear the storage first and build the levels itself, on the frame that
// shows the logo. Made, bound and deleted with its context current.
class QtOpenGLTexture : protected QOpenGLFunctions
{
public:
    explicit QtOpenGLTexture(const QVector<QImage> &mipLevels);
    ~QtOpenGLTexture();
    QtOpenGLTexture(const QtOpenGLTexture &) = delete;
    QtOpenGLTexture &operator=(const QtOpenGLTexture &) = delete;

    void bind();
    GLuint textureId() const { return m_textureId; }
    QSize size() const { return m_size; }
    int mipLevels() const { return m_mipLevels; }

private:
    GLuint m_textureId = 0;
    QSize m_size;
    int m_mipLevels = 0;
};
