#pragma once

#include <QOpenGLTexture>

// The logo's mip-mapped texture. Made and deleted with the context that
// owns it current.
class QtOpenGLTexture : public QOpenGLTexture
{
    Q_GADGET

public:
    explicit QtOpenGLTexture(const QImage &image);
};
