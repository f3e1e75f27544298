/*
 * Follows a user's own picture from import to screen: importOwnPicture turns a file into a stored
 * copy or returns the reason for refusing it, the settings select the copy, and the settings
 * dialog, the saver and the embedded preview show it. Fixtures are written to a temporary folder,
 * some of them built byte by byte so that their headers claim sizes their data does not have. The
 * copy and the settings are shared state on disk, which init resets before each row. The last two
 * tests start the real program, which finds the same copy, and look for magenta in what it draws.
 */
#include "kelvoraprocess.h"
#include "kelvoratest.h"
#include "logoentry.h"
#include "logopicture.h"
#include "ownpicture.h"
#include "qtkelvora.h"
#include "qtscenewindow.h"
#include "qtsettings.h"
#include "qvscenestate.h"
#include "scenefixture.h"
#include "settingsfixture.h"
#include "stderrcapture.h"
#include "x11probe.h"

#include <QComboBox>
#include <QMessageBox>
#include <QtEndian>

#include <sys/stat.h>

// Magenta appears in no built-in logo: where it shows, the own picture does.
static int magentaPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The limits are wide, so that magenta still counts after shading or lossy
            // compression: (128, 0, 128) passes. Green must stay low, so (255, 128, 255), a blend
            // towards white, does not.
            const QRgb pixel = image.pixel(x, y);
            count += qRed(pixel) > 120 && qBlue(pixel) > 120 && qGreen(pixel) < 60;
        }
    return count;
}

// A small picture with transparent and opaque parts: a magenta block on nothing.
static QImage fixturePicture()
{
    // The block spans 48 x 32 pixels and leaves 8 transparent ones on every side. That border lets
    // a test tell the picture's own transparency from the margin added on import.
    QImage picture(64, 48, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 8; y < 40; ++y)
        for (int x = 8; x < 56; ++x)
            picture.setPixelColor(x, y, Qt::magenta);
    return picture;
}

// The CRC-32 that PNG uses, taken bit by bit from the lowest: "123456789" gives 0xcbf43926.
static quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        // Where char is signed, a byte from 0x80 up would widen to a number with its upper bits
        // set and spoil the sum; the cast prevents that.
        crc ^= quint8(byte);
        // 0 - (crc & 1) is all ones when the bit shifted out is 1 and zero otherwise, so the
        // polynomial is applied only in the first case, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

static QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // Used twice, first for the length and then for the checksum. The chunk has its own copy of
    // the length by the time the second number overwrites it.
    char number[4];
    qToBigEndian<quint32>(quint32(data.size()), number);
    QByteArray chunk(number, 4);
    // The checksum covers the type and the data but not the length. It has to be right, or a PNG
    // reader would stop at the damaged chunk before it looked at the size claimed.
    qToBigEndian<quint32>(crc32(type + data), number);
    return chunk.append(type).append(data).append(number, 4);
}

// A PNG whose header claims `size`, with next to no pixel data behind it.
static QByteArray pngClaiming(const QSize &size)
{
    // Width and height take the first eight of the 13 bytes. The last three stay 0, which stands
    // for the standard compression and filtering and no interlacing.
    QByteArray header(13, 0);
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = 6;  // RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", QByteArray(16, 0))
        + pngChunk("IEND", QByteArray());
}

// A GIF of one pixel, on a logical screen of `screen`: Qt decodes it onto
// the whole screen, but reports the pixel's size where the screen is large.
static QByteArray gifOnScreen(const QSize &screen)
{
    // The length is given because the bytes contain zeros, at which a plain string would end.
    QByteArray gif("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,"
                   "\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 43);
    // The screen's size follows the six bytes of "GIF89a", low byte first, so the width is at 6
    // and the height at 8. Each has 16 bits, so a side can be 65535 at most.
    qToLittleEndian<quint16>(quint16(screen.width()), gif.data() + 6);
    qToLittleEndian<quint16>(quint16(screen.height()), gif.data() + 8);
    return gif;
}

// A JPEG of `picture` that its camera says to turn a quarter clockwise
// (EXIF orientation 6), as photographs come.
static QByteArray jpegOnItsSide(const QImage &picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    // A big-endian TIFF header and one entry: Orientation (0x0112), a SHORT, 6.
    const QByteArray exif("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
    // The length of a JPEG segment counts its own two bytes: 32 + 2 = 34. The high byte is the 0
    // that ends the three-byte prefix, so this way of writing it holds only for lengths below 256.
    const QByteArray segment = QByteArray("\xff\xe1\0", 3) + char(exif.size() + 2) + exif;
    // The first two bytes of a JPEG mark its start, and the EXIF segment goes right behind them.
    return jpeg.insert(2, segment);
}

class TestOwnPicture : public QObject
{
    Q_OBJECT

public:
    // Public and not a slot, since QTest runs the private slots as tests. The file is closed when
    // the function returns, so the path can be read at once; a second fixture of the same name
    // replaces the first.
    QString fixture(const QString &name, const QByteArray &content)
    {
        const QString path = m_fixtures.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    QString fixture(const QString &name, const QImage &picture, const char *format)
    {
        const QString path = m_fixtures.filePath(name);
        picture.save(path, format);
        return path;
    }
    QString linkTo(const QString &target, const QString &name)
    {
        const QString path = m_fixtures.filePath(name);
        QFile::link(target, path);
        return path;
    }
    // Empty when there is no copy or it cannot be opened.
    static QByteArray storedCopy()
    {
        QFile file(ownPicturePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // QTest calls this before each test and each row of its table, so a test starts without a
    // stored copy unless it makes one. The fixtures lie in another folder and survive it.
    void init()
    {
        storeSettings({{"ModeDynamic", false}});
        QFile::remove(ownPicturePath());
    }

    void storesAScaledCopyWithAMargin_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("keepsTransparency");
        QTest::newRow("PNG") << "png" << true;
        QTest::newRow("JPEG") << "jpg" << false;
        QTest::newRow("BMP") << "bmp" << false;
    }
    void storesAScaledCopyWithAMargin()
    {
        QFETCH(QString, format);
        QFETCH(bool, keepsTransparency);
        const QString file = fixture("logo." + format, fixturePicture(), qPrintable(format));
        // An empty string means the import succeeded; anything else is the reason it was refused.
        QCOMPARE(importOwnPicture(file), QString());

        const QImage copy(ownPicturePath(), "PNG");
        QCOMPARE(copy.size(), logoPictureSize(fixturePicture().size()));
        // Just inside the left and the bottom edge. A JPEG or BMP brings no transparency along, so
        // in those rows it can only come from the margin.
        QCOMPARE(qAlpha(copy.pixel(1, copy.height() / 2)), 0);
        QCOMPARE(qAlpha(copy.pixel(copy.width() / 2, copy.height() - 2)), 0);
        // Every one of the 8 x 8 = 64 pixels in the middle must be magenta, whatever the format
        // did to the colours.
        QCOMPARE(magentaPixels(copy.copy(copy.width() / 2 - 4, copy.height() / 2 - 4, 8, 8)), 64);
        // Past the margin begins the picture's own transparent border, an eighth of its width (8
        // of 64), so this pixel is clear only if the import kept the file's transparency.
        if (keepsTransparency)
            QCOMPARE(qAlpha(copy.pixel(logoPictureMargin + 20, logoPictureMargin + 20)), 0);
    }

    void refusesBadPicturesAndKeepsTheCopy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        // A pattern that compresses badly, so the file is mostly pixel data and the half that is
        // kept still has a whole header. The values run past 255, and qRgba keeps their low eight
        // bits.
        QImage noise(300, 300, QImage::Format_ARGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgba(x * 7 + y, y * 13, x ^ y, 255));
        QByteArray truncated;
        QBuffer buffer(&truncated);
        buffer.open(QIODevice::WriteOnly);
        noise.save(&buffer, "PNG");
        truncated.chop(truncated.size() / 2);

        QTest::newRow("truncated") << fixture("truncated.png", truncated) << "damaged or incomplete";
        QTest::newRow("text named .png") << fixture("notes.png", "just some words\n") << "not a PNG, JPEG, BMP or GIF";
        QTest::newRow("100000 x 100000 header")
            << fixture("huge.png", pngClaiming(QSize(100000, 100000))) << "larger than 8192 pixels on a side";
        // 8000 is below the limit of 8192 for a side, so it is the memory that must rule this one
        // out: 8000 * 8000 * 4 = 256,000,000 bytes, against 134,217,728 in 128 MiB.
        QTest::newRow("8000 x 8000 header")
            << fixture("big.png", pngClaiming(QSize(8000, 8000))) << "more than 128 MiB";
        QTest::newRow("a tower") << fixture("tower.png", QImage(4, 1000, QImage::Format_ARGB32), "PNG")
                                 << "too narrow or too flat";
        // Each decoded to its screen: 640 MB, and a 512 x 2560000 scaled copy (5 GB).
        QTest::newRow("a GIF pixel on a 16000 x 10000 screen")
            << fixture("wide.gif", gifOnScreen(QSize(16000, 10000))) << "larger than 8192 pixels on a side";
        QTest::newRow("a GIF pixel on a 1 x 5000 screen")
            << fixture("tall.gif", gifOnScreen(QSize(1, 5000))) << "too narrow or too flat";
        QTest::newRow("missing") << m_fixtures.filePath("nothing-here.png") << "cannot be read";
        // Read, these would hang the dialog, or read without end.
        const QString fifo = m_fixtures.filePath("fifo.png");
        mkfifo(QFile::encodeName(fifo).constData(), 0600);
        QTest::newRow("a FIFO") << fifo << "it is a FIFO, not a file";
        // The link itself is harmless to look at; the check has to see what it leads to.
        QTest::newRow("a link to a device") << linkTo("/dev/zero", "zero.png") << "it is a character device, not a file";
        QTest::newRow("a folder") << m_fixtures.path() << "it is a folder, not a file";
    }
    void refusesBadPicturesAndKeepsTheCopy()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        // A good copy is stored first, so that there is something a failed import could spoil. Its
        // bytes are compared afterwards, not just its presence.
        QCOMPARE(importOwnPicture(fixture("good.png", fixturePicture(), "PNG")), QString());
        const QByteArray before = storedCopy();

        const QString refused = importOwnPicture(file);
        QVERIFY2(refused.contains(reason), qPrintable(refused));
        QCOMPARE(storedCopy(), before);
    }

    void aStoredCopyThatCannotBeShownFallsBackToLogo0_data()
    {
        QTest::addColumn<QByteArray>("copy");  // empty: deleted
        QTest::addColumn<QString>("problem");
        QTest::newRow("deleted") << QByteArray() << "is missing";
        QTest::newRow("damaged") << QByteArray("\x89PNG garbage", 12) << "cannot be used";
        QTest::newRow("a GIF pixel on a 8000 x 8000 screen") << gifOnScreen(QSize(8000, 8000)) << "cannot be used";
    }
    void aStoredCopyThatCannotBeShownFallsBackToLogo0()
    {
        QFETCH(QByteArray, copy);
        QFETCH(QString, problem);
        QCOMPARE(importOwnPicture(fixture("good.png", fixturePicture(), "PNG")), QString());
        // Mode 5 is stored beside the own picture, so falling back to row 0 below can be told from
        // falling back to the logo in Mode.
        storeSettings({{"Mode", 5}, {"OwnPicture", true}});
        // Shows that the settings do select the copy while it is intact; otherwise the fallback
        // would prove nothing.
        QCOMPARE(readSceneSetup().settings.selectedRow(), ownPictureRow());

        // The copy is damaged behind the program's back, as importOwnPicture would refuse such a
        // file.
        QFile::remove(ownPicturePath());
        if (!copy.isEmpty()) {
            QFile file(ownPicturePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(copy);
        }
        // The capture must begin before the settings are read, as reading them is what prints the
        // line. Exactly one line is expected.
        StderrCapture stderrLines;
        const SceneSettings settings = readSceneSetup().settings;
        const QStringList lines = stderrLines.finish();
        QCOMPARE(settings.selectedRow(), 0);
        QCOMPARE(settings.ownPicture, false);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith("Kelvora: your own picture " + ownPicturePath()), qPrintable(lines.first()));
        QVERIFY2(lines.first().contains(problem) && lines.first().endsWith("showing logo 0"), qPrintable(lines.first()));
    }

    // What stands in the copy's place is looked at, never waited on, read
    // without end or replaced: the first logo shows, and a new picture is
    // refused with the reason.
    void aCopyThatIsNoFileIsLeftAsItIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a FIFO") << "fifo" << "it is a FIFO, not a file";
        QTest::newRow("a link to a device") << "device link" << "it is a character device, not a file";
        QTest::newRow("a folder") << "folder" << "it is a folder, not a file";
    }
    void aCopyThatIsNoFileIsLeftAsItIs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString copy = ownPicturePath();
        // Nothing has been imported in this test, so the folder for the copy may not exist yet.
        QDir().mkpath(QFileInfo(copy).path());
        if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(copy).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(copy));
        else
            QVERIFY(QFile::link("/dev/null", copy));

        QCOMPARE(ownPictureProblem(), "cannot be used: " + reason);
        QVERIFY(loadOwnPicture().isNull());
        QCOMPARE(loadLogoPicture(ownPictureRow()).width(), logoPictureWidth);
        storeSettings({{"Mode", 5}, {"OwnPicture", true}});
        // Keeps the fallback's message out of the test's own output; its wording is checked in the
        // test above.
        StderrCapture stderrLines;
        QCOMPARE(readSceneSetup().settings.selectedRow(), 0);
        stderrLines.finish();

        const QString refused = importOwnPicture(fixture("good.png", fixturePicture(), "PNG"));
        // When storing fails because of a link, the message names the link's target as well, so
        // the reason differs from the one given for loading.
        const QString why = kind == "device link" ? "it is a link to /dev/null, which is a character device, not a file"
                                                  : reason;
        QCOMPARE(refused, "it could not be stored in " + copy + " (" + why + ")");
        // Looked up anew after the import. A folder must still be a folder, and neither the FIFO
        // nor the link may have become an ordinary file, nor may /dev/null have been replaced
        // through the link.
        const QFileInfo after(copy);
        QCOMPARE(after.isDir(), kind == "folder");
        QVERIFY(!after.isFile());
        QVERIFY(!QFileInfo("/dev/null").isFile());
        // The QFile::remove in init cannot delete a folder, so a folder left here would get in the
        // way of later tests. For the FIFO and the link this line does nothing, and the next one
        // removes them.
        QDir(copy).removeRecursively();
        QFile::remove(copy);
    }

    void aReplacedCopyIsAnnouncedAtTheSizeItShows_data()
    {
        QTest::addColumn<QByteArray>("copy");
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        fixturePicture().save(&buffer, "PNG");
        QTest::newRow("a PNG as picked") << png;
        QTest::newRow("a 1 x 1 GIF") << gifOnScreen(QSize(1, 1));
        QTest::newRow("a GIF pixel on a 300 x 200 screen") << gifOnScreen(QSize(300, 200));
        // Stored 64 wide and 48 high but shown 48 wide and 64 high, so a size taken from the
        // header without the orientation would have its sides swapped.
        QTest::newRow("a photograph on its side") << jpegOnItsSide(fixturePicture());
    }
    // A copy put in place by hand is scaled as it loads; the size known
    // before decoding, which the logo list lays its icon out by, is that
    // scaled size too.
    void aReplacedCopyIsAnnouncedAtTheSizeItShows()
    {
        QFETCH(QByteArray, copy);
        QDir().mkpath(QFileInfo(ownPicturePath()).path());
        QFile file(ownPicturePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(copy);
        // Closing writes out what QFile still holds in its buffer. Without it the calls below
        // could read a file that is cut short.
        file.close();
        QCOMPARE(ownPictureProblem(), QString());
        const QSize shown = loadLogoPicture(ownPictureRow()).size();
        QCOMPARE(shown.width(), logoPictureWidth);
        // The first size comes from decoding and scaling, the second is known beforehand; if they
        // differed, the list would lay out its icon wrongly.
        QCOMPARE(loadedLogoPictureSize(ownPictureRow()), shown);
    }

    void takesItsTurnAmongTheLogos()
    {
        const int rows = logoCatalogue.size();
        // Without a stored copy the order holds just the built-in logos; the import below adds one
        // place.
        QCOMPARE(QvSceneState(readSceneSetup()).logoOrder().size(), rows);

        QCOMPARE(importOwnPicture(fixture("good.png", fixturePicture(), "PNG")), QString());
        storeSettings({{"Mode", 5}, {"OwnPicture", true}});
        // Taken before the scene is built, because the decode may begin in the constructor. One
        // more by the end of start means that the picture was decoded once for both.
        const int decodedBefore = logoPicturesDecoded();
        QvSceneState scene(readSceneSetup());
        QCOMPARE(scene.logoOrder().size(), rows + 1);
        QCOMPARE(scene.logoOrder().first(), ownPictureRow());
        scene.start(1024);
        // Started from the decode begun ahead, not from a second one.
        QCOMPARE(logoPicturesDecoded(), decodedBefore + 1);
        QCOMPARE(scene.picture(), loadOwnPicture());
        QCOMPARE(scene.settings().mode, 5);  // kept for versions without own pictures

        // OwnPicture is not among the values stored now, so Mode decides and logo 5 comes first.
        // The copy still exists, so it keeps its place in the order.
        storeSettings({{"Mode", 5}});
        QCOMPARE(QvSceneState(readSceneSetup()).logoOrder().size(), rows + 1);
        QCOMPARE(QvSceneState(readSceneSetup()).logoOrder().first(), 5);
    }

    void thePickedPictureShowsInThePreviewAndIsStored()
    {
        storeSettings({{"ModeDynamic", false}, {"Mode", 3}});
        {
            // The inner block ends the dialog's life before the store is opened below, so what is
            // read there is what the dialog left behind.
            QtSettings dialog(readSceneSetup());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QtSceneWindow *preview = dialog.findChild<QtKelvora *>()->sceneWindow();
            auto *logos = dialog.findChild<QComboBox *>();
            // The own picture is the last entry. Its text ends in an ellipsis as long as choosing
            // it would still ask for a file, and loses it once a picture is stored.
            const int ownIndex = logos->count() - 1;
            QCOMPARE(logos->itemText(ownIndex), QString("Your own picture") + QChar(0x2026));
            // The renderer is not there as soon as the window is, so the test waits for it before
            // it grabs a frame.
            QTRY_VERIFY(preview->renderer());
            // No magenta beforehand means that what is counted later comes from the picked
            // picture.
            QCOMPARE(magentaPixels(preview->grabFramebuffer()), 0);

            QCOMPARE(dialog.useOwnPicture(fixture("logo.png", fixturePicture(), "PNG")), QString());
            QCOMPARE(logos->currentIndex(), ownIndex);
            QCOMPARE(logos->itemText(ownIndex), QString("Your own picture"));
            QVERIFY(!logos->itemIcon(ownIndex).isNull());
            // A new pool starts far away: wait for some to come near.
            QTRY_VERIFY_WITH_TIMEOUT(magentaPixels(preview->grabFramebuffer()) > 50, 15000);
            dialog.close();
        }
        const auto store = openSettingsStore();
        QCOMPARE(store->value("OwnPicture").toBool(), true);
        // Picking an own picture leaves the number of the last built-in logo as it was.
        QCOMPARE(store->value("Mode").toInt(), 3);
    }

    void aRefusedPictureIsNamedAndChangesNothing()
    {
        QtSettings dialog(readSceneSetup());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *logos = dialog.findChild<QComboBox *>();
        const int before = logos->currentIndex();
        const QString file = fixture("notes.png", "just some words\n");

        const QString refused = dialog.useOwnPicture(file);
        QVERIFY(!refused.isEmpty());
        // The box does not block useOwnPicture, which has already returned its reason, so the test
        // looks for it until it is visible. It must name both the file and the reason.
        QMessageBox *warning = nullptr;
        QTRY_VERIFY((warning = dialog.findChild<QMessageBox *>()) && warning->isVisible());
        QVERIFY2(warning->text().contains(file) && warning->text().contains(refused), qPrintable(warning->text()));
        warning->close();
        QCOMPARE(logos->currentIndex(), before);
        // init removed the copy, so a file here could only come from the refused import.
        QVERIFY(!QFile::exists(ownPicturePath()));
        dialog.close();
        QCOMPARE(openSettingsStore()->value("OwnPicture").toBool(), false);
    }

    void theSaverShowsIt()
    {
        QCOMPARE(importOwnPicture(fixture("good.png", fixturePicture(), "PNG")), QString());
        KelvoraProcess saver;  // shares this test's data folder
        {
            // The settings are written to disk when the store goes out of scope, which has to
            // happen before the saver starts and reads them.
            QSettings store(saver.configFile(), QSettings::IniFormat);
            store.setValue("OwnPicture", true);
            store.setValue("ModeDynamic", false);
        }
        QVERIFY(saver.startWith({"/s"}));
        X11Probe probe;
        QList<unsigned long> windows;
        // One window is expected, and the list is fetched again on each try until the saver has
        // opened it.
        QTRY_COMPARE_WITH_TIMEOUT((windows = probe.windowsOfProcess(saver.processId())).size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(magentaPixels(probe.grab(windows.first())) > 200, 10000);
        // A key press ends the saver, and it must do so cleanly, within three seconds and with
        // exit code 0.
        probe.pressKeyIn(windows.first());
        QVERIFY(saver.waitForFinished(3000));
        QCOMPARE(saver.exitCode(), 0);
    }

    void thePreviewInAHostWindowShowsIt()
    {
        QCOMPARE(importOwnPicture(fixture("good.png", fixturePicture(), "PNG")), QString());
        storeSettings({{"ModeDynamic", false}, {"OwnPicture", true}});
        X11Probe probe;
        const unsigned long host = probe.createHostWindow(QSize(320, 240));
        QProcess preview;  // shares this test's settings and data folders
        preview.setProcessChannelMode(QProcess::ForwardedChannels);
        preview.start(KELVORA_BINARY, {"/p", QString::number(host)});
        QVERIFY(preview.waitForStarted());
        // The limit is lower than for the saver's window, as this host has only 320 x 240 pixels.
        QTRY_VERIFY_WITH_TIMEOUT(magentaPixels(probe.grab(host)) > 20, 15000);
        // The preview has no other sign to stop: it ends when its host is gone, again with exit
        // code 0.
        probe.destroyWindow(host);
        QVERIFY(preview.waitForFinished(5000));
        QCOMPARE(preview.exitCode(), 0);
    }

private:
    // Deleted with everything in it when the test object goes.
    QTemporaryDir m_fixtures;
};

KELVORA_TEST_MAIN(TestOwnPicture)
#include "tst_ownpicture.moc"
