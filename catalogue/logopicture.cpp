#include "logopicture.h"

#include "logoentry.h"

#include <QPainter>
#include <QSet>
#include <cstdio>

static void registerResources()
{
    // The resources live in a static library; naming them keeps the linker
    // from dropping their registration.
    static const bool registered = [] { Q_INIT_RESOURCE(kelvora); return true; }();
    Q_UNUSED(registered);
}

namespace {

QImage standIn(int row, const char *reason)
{
    static QSet<int> reported;
    if (!reported.contains(row)) {
        reported.insert(row);
        std::fprintf(stderr, "Kelvora: logo %d %s; showing a blank picture instead\n", row, reason);
    }
    QImage blank(logoPictureWidth, logoPictureWidth, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

} // namespace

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
    const QSize inside = picture.size() - QSize(2 * logoPictureMargin, 2 * logoPictureMargin);
    const QSize content = source.size().scaled(inside, Qt::KeepAspectRatio);
    if (content.isEmpty())
        return picture;
    QPainter painter(&picture);
    painter.drawImage(QPoint((picture.width() - content.width()) / 2, (picture.height() - content.height()) / 2),
                      source.scaled(content, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return picture;
}

QString logoPicturePath(int row)
{
    return QStringLiteral(":/image/%1.png").arg(logoCatalogue.at(row).key);
}

QImage loadLogoPicture(int row)
{
    registerResources();
    if (row < 0 || row >= logoCatalogue.size())
        return standIn(row, "is not in the catalogue");
    return loadLogoPictureFile(logoPicturePath(row), row);
}

QImage loadLogoPictureFile(const QString &path, int row)
{
    const QImage picture = scaledLogoPicture(QImage(path));
    if (picture.isNull())
        return standIn(row, "could not be loaded");
    return picture;
}
