/*
 * Loads a row's picture from the compiled-in resources or from the user's own copy, and falls back
 * to a blank square when that fails. A catalogue row goes through its resource path to
 * loadLogoPictureFile(), which decodes, scales and checks for cancellation; the own row is judged
 * by its header first and does not look at the cancel flag. The decode counter and the set of
 * reported rows are shared between threads, the first atomic, the second behind a mutex.
 */
#include "logopicture.h"

#include "logoentry.h"
#include "messagetext.h"
#include "ownpicture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QSet>
#include <atomic>

// Stays outside the namespace below, because Q_INIT_RESOURCE declares a function that must be
// global. The static's initialiser runs once, even when several threads arrive together.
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

QString rowName(int row)
{
    if (row == ownPictureRow())
        return QStringLiteral("your own picture ") + QDir::toNativeSeparators(ownPicturePath());
    return QStringLiteral("logo %1").arg(row);
}

QImage standIn(int row, const char *reason)
{
    if (firstReportOf(row))
        printMessage(QStringLiteral("%1 %2; showing a blank picture instead").arg(rowName(row), QLatin1String(reason)));
    QImage blank(logoPictureWidth, logoPictureWidth, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

// A file whose reads fail once the load is cancelled, so the decoder gives
// up at its next read instead of finishing the picture.
class CancellableFile : public QFile
{
public:
    CancellableFile(const QString &path, const std::atomic<bool> *cancelled)
        : QFile(path)
        , m_cancelled(cancelled)
    {
        open(QIODevice::ReadOnly);
    }
    bool wasCancelled() const { return m_cancelled && *m_cancelled; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        return wasCancelled() ? -1 : QFile::readData(data, maxSize);
    }

private:
    // Not owned, so the flag must outlive the load; null means the load cannot be cancelled.
    const std::atomic<bool> *m_cancelled;
};

QImage loadOwnPictureOrStandIn(int row)
{
    const QString problem = ownPictureProblem();
    if (!problem.isEmpty())
        return standIn(row, qPrintable(problem));
    ++decodes;
    const QImage picture = loadOwnPicture();
    return picture.isNull() ? standIn(row, "could not be loaded") : picture;
}

bool inCatalogue(int row)
{
    return row >= 0 && row < logoCatalogue.size();
}

} // namespace

QString logoPicturePath(int row)
{
    return QStringLiteral(":/image/%1.png").arg(logoCatalogue.at(row).key);
}

QImage loadLogoPicture(int row, const std::atomic<bool> *cancelled)
{
    registerResources();
    if (row == ownPictureRow())
        return loadOwnPictureOrStandIn(row);
    if (!inCatalogue(row))
        return standIn(row, "is not in the catalogue");
    return loadLogoPictureFile(logoPicturePath(row), row, cancelled);
}

QImage loadLogoPictureFile(const QString &path, int row, const std::atomic<bool> *cancelled)
{
    // Counts attempts: a decode that fails or is cancelled is counted too.
    ++decodes;
    CancellableFile file(path, cancelled);
    QImageReader reader(&file);
    const QImage picture = scaledLogoPicture(reader.read());
    // Must come before the null test: a cancelled read usually leaves a null picture as well,
    // which would be reported as a broken one and use up the row's single report.
    if (file.wasCancelled())
        return QImage();
    if (picture.isNull())
        return standIn(row, "could not be loaded");
    return picture;
}

QSize loadedLogoPictureSize(int row)
{
    registerResources();
    const QSize standInSize(logoPictureWidth, logoPictureWidth);
    if (row == ownPictureRow() && ownPictureProblem().isEmpty())
        return ownPictureSize();
    if (!inCatalogue(row))
        return standInSize;
    const QSize source = QImageReader(logoPicturePath(row)).size();
    return source.isEmpty() ? standInSize : logoPictureSize(source);
}

int logoPicturesDecoded()
{
    return decodes;
}
