#pragma once

#include "glcapabilities.h"

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <cstring>

// How a picture lies in the texture made of it. Where the context takes
// only sides that are powers of two, the picture keeps every texel and is
// padded with transparent ones on the right and below; texture coordinates
// then span only the part it fills. Levels larger than the context takes
// are left out, the next smaller one standing in.
struct TextureLayout
{
    QSize padded;        // level 0: the picture's size, or the powers of two around it
    int firstLevel = 0;  // the first level uploaded
    QSizeF filled;       // the part the picture fills, in texture coordinates
};

// The least power of two at or above `side` (at least 1).
inline int powerOfTwoAtLeast(int side)
{
    int power = 1;
    while (power < side && power < (1 << 30))
        power *= 2;
    return power;
}

inline TextureLayout textureLayout(const QSize &picture, const GLCapabilities &capabilities)
{
    TextureLayout layout{picture, 0, QSizeF(1.0, 1.0)};
    if (picture.isEmpty())
        return layout;
    if (!capabilities.nonPowerOfTwoTextures) {
        layout.padded = QSize(powerOfTwoAtLeast(picture.width()), powerOfTwoAtLeast(picture.height()));
        layout.filled = QSizeF(double(picture.width()) / layout.padded.width(),
                               double(picture.height()) / layout.padded.height());
    }
    const int largestSide = std::max(layout.padded.width(), layout.padded.height());
    while ((largestSide >> layout.firstLevel) > std::max(1, capabilities.maxTextureSize))
        ++layout.firstLevel;
    return layout;
}

// The picture (mipChain's level 0, 4 bytes a texel) in the upper left of
// transparent texels of `size`, as textureLayout() pads it; its own texels
// are copied as they are.
inline QImage paddedPicture(const QImage &picture, const QSize &size)
{
    QImage canvas(size, QImage::Format_RGBA8888);
    canvas.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(canvas.scanLine(y), picture.constScanLine(y), size_t(picture.width()) * 4);
    return canvas;
}
