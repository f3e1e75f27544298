// The user's own picture, any bytes: picked and imported (its header
// checked, decoded, scaled, stored), and found as the stored copy when the
// scene loads it.
#include "fuzzapplication.h"
#include "logopicture.h"
#include "ownpicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>

static QString pickedFile;

static void write(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    FUZZ_REQUIRE(file.open(QIODevice::WriteOnly));
    FUZZ_REQUIRE(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzApplication();
    QDir().mkpath(QFileInfo(ownPicturePath()).path());
    pickedFile = QFileInfo(ownPicturePath()).path() + QStringLiteral("/picked");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int row = ownPictureRow();
    // A picture taken is one the scene can show, as a logo is.
    write(pickedFile, data, size);
    if (importOwnPicture(pickedFile).isEmpty()) {
        FUZZ_REQUIRE(ownPictureProblem().isEmpty());
        const QImage stored = loadOwnPicture();
        FUZZ_REQUIRE(!stored.isNull() && stored.width() == logoPictureWidth);
    }

    // The stored copy replaced by anything: a picture or the stand-in,
    // never nothing, and of the size announced before decoding unless the
    // damage is past the header, where only decoding finds it.
    write(ownPicturePath(), data, size);
    const QSize announced = loadedLogoPictureSize(row);
    const QImage shown = loadLogoPicture(row);
    FUZZ_REQUIRE(!shown.isNull() && shown.width() == logoPictureWidth);
    FUZZ_REQUIRE(shown.size() == announced || loadOwnPicture().isNull());
    return 0;
}
