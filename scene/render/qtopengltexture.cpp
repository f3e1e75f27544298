#include "qtopengltexture.h"

#include "mipchain.h"
#include "preparedpicture.h"
#include "texturelayout.h"

#include <QImage>

#include <algorithm>

QtOpenGLTexture::QtOpenGLTexture(const QVector<QImage> &pictureLevels, const GLCapabilities &capabilities)
{
    const QImage picture = pictureLevels.value(0);
    const TextureLayout layout = textureLayout(picture.size(), capabilities);
    // A padded picture gets its levels made anew, each half the padded one
    // before it, so the picture fills the same part of every level, and the
    // outlines of what those show. Only contexts that need the padding pay
    // for it, once per logo.
    const bool isPadded = layout.padded != picture.size();
    const QVector<QImage> levels = isPadded ? mipChain(paddedPicture(picture, layout.padded)) : pictureLevels;
    m_size = levels.value(layout.firstLevel).size();
    m_mipLevels = std::max(0, levels.size() - layout.firstLevel);
    m_filled = layout.filled;
    if (isPadded || layout.firstLevel > 0)
        m_outlines = pictureOutlines(levels.mid(layout.firstLevel), m_filled);

    glGenTextures(1, &m_textureId);
    glBindTexture(GL_TEXTURE_2D, m_textureId);
    // Every level is given, so the driver needs to make none of them.
    if (capabilities.hasTextureMaxLevel())
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(0, m_mipLevels - 1));
    for (int level = 0; level < m_mipLevels; ++level) {
        const QImage &image = levels.at(layout.firstLevel + level);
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
