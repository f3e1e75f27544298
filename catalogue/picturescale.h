#pragma once

// How every picture that flies is scaled: the built-in logos and the
// user's own alike.

#include <QImage>
#include <QSize>

// Every logo is drawn from a picture of this width, whatever its source size.
constexpr int logoPictureWidth = 512;

// Transparent pixels around every picture: the sprites' edges then fall on
// transparent texels and stay smooth without multisampling.
constexpr int logoPictureMargin = 4;

// 512 wide, height scaled in proportion and truncated (32-bit arithmetic).
QSize logoPictureSize(const QSize &source);

// The picture scaled into logoPictureSize(), keeping its proportions,
// inside a transparent margin; a null, zero-width or flat picture gives a
// null image.
QImage scaledLogoPicture(const QImage &source);
