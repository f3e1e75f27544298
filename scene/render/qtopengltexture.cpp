#include "qtopengltexture.h"

#include <QImage>

#include <algorithm>

QtOpenGLTexture::QtOpenGLTexture(const QVector<QImage> &mipLevels)
    : m_size(mipLevels.value(0).size())
    , m_mipLevels(mipLevels.size())
{
    initializeOpenGLFunctions();
    glGenTextures(1, &m_textureId);
    glBindTexture(GL_TEXTURE_2D, m_textureId);
    // Every level is given, so the driver needs to make none of them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(0, m_mipLevels - 1));
    for (int level = 0; level < m_mipLevels; ++level) {
        const QImage &image = mipLevels.at(level);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.constBits());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

QtOpenGLTexture::~QtOpenGLTexture()
{
    glDeleteTextures(1, &m_textureId);
}

void QtOpenGLTexture::bind()
{
    glBindTexture(GL_TEXTURE_2D, m_textureId);
}
