#pragma once

#include <QImage>
#include <QVector>

// Every mip level of a texture made from `picture`, level 0 first, each
// half the size of the one before (at least 1 pixel) down to 1 x 1, in the
// layout OpenGL takes. Made off the GPU: a software driver builds them far
// slower, and on the frame that shows the picture. Empty for a null picture.
QVector<QImage> mipChain(const QImage &picture);
