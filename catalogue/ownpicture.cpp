#include "ownpicture.h"

#include "logoentry.h"
#include "picturescale.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

namespace {

// What the Qt shipped on every platform reads.
bool isOfferedFormat(const QByteArray &format)
{
    return format == "png" || format == "jpeg" || format == "bmp" || format == "gif";
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

// Readers decide by content, so a name's suffix cannot pass off text as a
// picture; photographs come upright as their camera recorded it.
QImageReader *prepared(QImageReader &reader)
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return &reader;
}

QSize uprightSize(const QImageReader &reader)
{
    const QSize size = reader.size();
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
}

QByteArray firstBytes(QImageReader &reader, int count)
{
    QIODevice *device = reader.device();
    if (!device || device->isSequential())
        return QByteArray();
    const qint64 at = device->pos();
    device->seek(0);
    const QByteArray bytes = device->read(count);
    device->seek(at);
    return bytes;
}

// The size the picture decodes to, from its header. Qt decodes a GIF onto
// its logical screen, but may report its first frame's size instead: a
// 43-byte file then decodes to thousands of pixels on a side.
QSize decodedSize(QImageReader &reader)
{
    const QSize size = uprightSize(reader);
    const QByteArray header = reader.format() == "gif" ? firstBytes(reader, 10) : QByteArray();
    if (header.size() < 10)
        return size;
    const int width = qFromLittleEndian<quint16>(header.constData() + 6);
    const int height = qFromLittleEndian<quint16>(header.constData() + 8);
    return QSize(width > 0 ? width : size.width(), height > 0 ? height : size.height());
}

// Why a picture of this size cannot be shown; empty when it can.
QString sizeProblem(const QSize &size)
{
    if (size.isEmpty())
        return QStringLiteral("its size cannot be read");
    if (size.width() > ownPictureMaxSide || size.height() > ownPictureMaxSide)
        return QStringLiteral("at %1 pixels it is larger than %2 pixels on a side")
            .arg(sizeText(size)).arg(ownPictureMaxSide);
    if (qint64(size.width()) * size.height() * 4 > ownPictureMaxBytes)
        return QStringLiteral("at %1 pixels it would take more than %2 MiB to show")
            .arg(sizeText(size)).arg(ownPictureMaxBytes >> 20);
    // Scaled to the logos' width it must stay a picture, not a line or a tower.
    const int height = logoPictureSize(size).height();
    if (height < 2 * logoPictureMargin + 1 || height > 8 * logoPictureWidth)
        return QStringLiteral("at %1 pixels it is too narrow or too flat to show").arg(sizeText(size));
    return QString();
}

// Decoded, if it decodes to a size that passes, whatever its header said:
// scaling never meets a picture larger than the limits.
QImage readChecked(QImageReader &reader)
{
    const QImage picture = reader.read();
    return sizeProblem(picture.size()).isEmpty() ? picture : QImage();
}

} // namespace

int ownPictureRow()
{
    return logoCatalogue.size();
}

QString ownPicturePath()
{
    // Empty where the system names no data folder (no home): never a path
    // at the top of the file system.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/own-picture.png");
}

QString pictureHeaderProblem(QImageReader &reader)
{
    if (!reader.canRead() && reader.error() == QImageReader::FileNotFoundError)
        return QStringLiteral("it cannot be read");
    if (!reader.canRead() || !isOfferedFormat(reader.format()))
        return QStringLiteral("it is not a PNG, JPEG, BMP or GIF picture");
    return sizeProblem(decodedSize(reader));
}

QString ownPictureProblem()
{
    const QString path = ownPicturePath();
    if (!QFileInfo::exists(path))
        return QStringLiteral("is missing");
    QImageReader reader(path);
    const QString problem = pictureHeaderProblem(*prepared(reader));
    return problem.isEmpty() ? QString() : QStringLiteral("cannot be used: ") + problem;
}

QImage loadOwnPicture()
{
    QImageReader reader(ownPicturePath());
    if (!pictureHeaderProblem(*prepared(reader)).isEmpty())
        return QImage();
    const QImage stored = readChecked(reader);
    // The copy is stored scaled; scaling it again would add a second margin.
    if (stored.width() == logoPictureWidth)
        return stored.convertToFormat(QImage::Format_RGBA8888);
    return scaledLogoPicture(stored);
}

QSize ownPictureSize()
{
    // The copy may have been replaced by any picture since it was stored:
    // what loadOwnPicture() scales, this scales too.
    QImageReader reader(ownPicturePath());
    return logoPictureSize(decodedSize(*prepared(reader)));
}

QString importOwnPicture(const QString &file)
{
    QImageReader reader(file);
    const QString problem = pictureHeaderProblem(*prepared(reader));
    if (!problem.isEmpty())
        return problem;
    const QImage picture = scaledLogoPicture(readChecked(reader));
    if (picture.isNull())
        return QStringLiteral("it is damaged or incomplete (%1)").arg(reader.errorString());

    const QString path = ownPicturePath();
    if (path.isEmpty())
        return QStringLiteral("there is no data folder to keep it in");
    QDir().mkpath(QFileInfo(path).path());
    // Written beside the old copy and renamed over it, so a failure keeps it.
    QSaveFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || !picture.save(&copy, "PNG") || !copy.commit())
        return QStringLiteral("it could not be stored in %1 (%2)").arg(QDir::toNativeSeparators(path), copy.errorString());
    return QString();
}
