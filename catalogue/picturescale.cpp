/*
 * Fits a picture of any proportions into a 512-wide transparent frame, centred, and hands it on as
 * RGBA.
 */
#include "picturescale.h"

#include <QPainter>

// The source width must not be zero, since it divides: 1024 x 300 gives 512 x 150.
QSize logoPictureSize(const QSize &source)
{
    return QSize(logoPictureWidth, source.height() * logoPictureWidth / source.width());
}

QImage scaledLogoPicture(const QImage &source)
{
    if (source.isNull() || source.width() <= 0)
        return QImage();
    QImage picture(logoPictureSize(source.size()), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return QImage();
    picture.fill(Qt::transparent);
    // A 1024 x 512 source gets a 512 x 256 frame, 504 x 248 inside, so it is drawn at 496 x 248,
    // offset by 8 and 4.
    const QSize inside = picture.size() - QSize(2 * logoPictureMargin, 2 * logoPictureMargin);
    const QSize content = source.size().scaled(inside, Qt::KeepAspectRatio);
    if (content.isEmpty())
        return picture.convertToFormat(QImage::Format_RGBA8888);
    QPainter painter(&picture);
    painter.drawImage(QPoint((picture.width() - content.width()) / 2, (picture.height() - content.height()) / 2),
                      source.scaled(content, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.end();
    // The layout OpenGL takes, so making the texture converts nothing.
    return picture.convertToFormat(QImage::Format_RGBA8888);
}
