#include "qtopengltexture.h"

#include <QOpenGLWidget>

QtOpenGLTexture::QtOpenGLTexture(QOpenGLWidget *widget, const QImage &image)
    : QOpenGLTexture(image, QOpenGLTexture::GenerateMipMaps)
    , m_widget(widget)
{
    setMinMagFilters(QOpenGLTexture::NearestMipMapLinear, QOpenGLTexture::Linear);
}

QtOpenGLTexture::~QtOpenGLTexture()
{
    m_widget->makeCurrent();
}
