/*
 * Uploads a picture with mipmaps, blending two levels when drawn small.
 */
#include "qtopengltexture.h"

QtOpenGLTexture::QtOpenGLTexture(const QImage &image)
    : QOpenGLTexture(image, QOpenGLTexture::GenerateMipMaps)
{
    setMinMagFilters(QOpenGLTexture::NearestMipMapLinear, QOpenGLTexture::Linear);
}
