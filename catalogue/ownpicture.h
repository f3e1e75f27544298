#pragma once

#include <QImage>
#include <QString>

class QImageReader;

// The user's own picture flies like the built-in ones. It is read once,
// when the user picks it, and kept as a scaled copy in the user's data
// folder, so the saver never depends on a file that may move or be
// unreadable for the account it runs under. It stands one row past the
// catalogue's last.
int ownPictureRow();
QString ownPicturePath();

// Pictures larger than this on a side, or whose decoded pixels would take
// more than this many bytes, are refused before they are decoded.
constexpr int ownPictureMaxSide = 8192;
constexpr qint64 ownPictureMaxBytes = qint64(128) << 20;

// Why the picture `reader` is on cannot be used, judged from its header
// alone: empty when it can.
QString pictureHeaderProblem(QImageReader &reader);

// Why the stored copy cannot be shown (missing, not a picture, too large),
// from its header alone: empty when it can.
QString ownPictureProblem();

// The stored copy as the scene shows it; null when it cannot be read.
QImage loadOwnPicture();

// The size loadOwnPicture() gives, from the stored copy's header alone.
QSize ownPictureSize();

// Reads `file` once, scales it like the built-in pictures and stores it as
// the own picture. Empty on success, else why it was refused; the stored
// copy is then as it was.
QString importOwnPicture(const QString &file);
