#pragma once

#include "picturescale.h"

#include <QImage>

#include <atomic>

// The picture of a catalogue row, scaled, or the own picture for the row
// past the catalogue's last. A bad row or an unreadable picture gives a
// transparent 512 x 512 stand-in and one line on stderr.
// Safe on any thread; setting `*cancelled` stops a decode early, and a
// cancelled load gives a null image.
QImage loadLogoPicture(int row, const std::atomic<bool> *cancelled = nullptr);

// The size loadLogoPicture(row) gives, read from the picture's header
// without decoding it.
QSize loadedLogoPictureSize(int row);

// How many pictures have been decoded so far, from every thread.
int logoPicturesDecoded();

// The picture file at `path`, scaled, or the stand-in for `row`.
QImage loadLogoPictureFile(const QString &path, int row, const std::atomic<bool> *cancelled = nullptr);

// Path of a row's picture among the compiled-in resources.
QString logoPicturePath(int row);
