#include "logopicture.h"

#include "logoentry.h"

#include <QImageReader>
#include <QMutex>
#include <QSet>
#include <atomic>
#include <cstdio>

static void registerResources()
{
    // The resources live in a static library; naming them keeps the linker
    // from dropping their registration.
    static const bool registered = [] { Q_INIT_RESOURCE(kelvora); return true; }();
    Q_UNUSED(registered);
}

namespace {

std::atomic<int> decodes{0};

// Pictures may be loaded on several threads at once; each row is reported once.
bool firstReportOf(int row)
{
    static QMutex mutex;
    static QSet<int> reported;
    const QMutexLocker lock(&mutex);
    if (reported.contains(row))
        return false;
    reported.insert(row);
    return true;
}

QImage standIn(int row, const char *reason)
{
    if (firstReportOf(row))
        std::fprintf(stderr, "Kelvora: logo %d %s; showing a blank picture instead\n", row, reason);
    QImage blank(logoPictureWidth, logoPictureWidth, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

bool inCatalogue(int row)
{
    return row >= 0 && row < logoCatalogue.size();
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
    return source.scaled(logoPictureSize(source.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString logoPicturePath(int row)
{
    return QStringLiteral(":/image/%1.png").arg(logoCatalogue.at(row).key);
}

QImage loadLogoPicture(int row)
{
    registerResources();
    if (!inCatalogue(row))
        return standIn(row, "is not in the catalogue");
    return loadLogoPictureFile(logoPicturePath(row), row);
}

QImage loadLogoPictureFile(const QString &path, int row)
{
    ++decodes;
    const QImage picture = scaledLogoPicture(QImage(path));
    if (picture.isNull())
        return standIn(row, "could not be loaded");
    return picture;
}

QSize loadedLogoPictureSize(int row)
{
    registerResources();
    const QSize standInSize(logoPictureWidth, logoPictureWidth);
    if (!inCatalogue(row))
        return standInSize;
    const QSize source = QImageReader(logoPicturePath(row)).size();
    return source.isEmpty() ? standInSize : logoPictureSize(source);
}

int logoPicturesDecoded()
{
    return decodes;
}
