#include "mipchain.h"

#include <algorithm>

QVector<QImage> mipChain(const QImage &picture)
{
    QVector<QImage> levels;
    if (picture.isNull())
        return levels;
    levels.append(picture.convertToFormat(QImage::Format_RGBA8888));
    while (levels.last().width() > 1 || levels.last().height() > 1) {
        const QImage &previous = levels.last();
        const QSize half(std::max(1, previous.width() / 2), std::max(1, previous.height() / 2));
        // Smooth scaling averages premultiplied colours, so transparent
        // texels do not darken the edges of the smaller levels.
        levels.append(previous.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGBA8888));
    }
    return levels;
}
