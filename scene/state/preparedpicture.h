#pragma once

#include "convexoutline.h"

#include <QImage>
#include <QSizeF>
#include <QVector>

// A picture made ready to draw, off the GUI thread: the texture's mip levels
// and the outlines a sprite is drawn as (pictureOutlines).
struct PreparedPicture
{
    QVector<QImage> levels;  // mipChain
    QVector<ConvexOutline::Polygon> outlines;
};

PreparedPicture preparePicture(const QImage &picture);

// For each mip level k of `levels` (mipChain's), at most 8 corners around
// every texel of levels 0 to k whose alpha is above zero, widened by the
// half texel linear filtering reaches: a sprite that samples no level past
// k shows no pixel outside outline k. A level's texel covers 2^k texels of
// level 0, so the outlines widen down the chain; the last, around the 1 x 1
// level, is the whole square. Empty where no texel shows.
// Levels of a texture the picture fills only `filled` of (padded on the
// right and below) give outlines in the picture's coordinates all the same.
QVector<ConvexOutline::Polygon> pictureOutlines(const QVector<QImage> &levels,
                                                const QSizeF &filled = QSizeF(1.0, 1.0));
