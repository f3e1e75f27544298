#include "settingsstore.h"

#include "logoentry.h"
#include "messagetext.h"
#include "ownpicture.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <new>

std::unique_ptr<QSettings> openSettingsStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Kelvora"), QString());
}

static void readBool(const QSettings &store, const QString &key, bool &member)
{
    if (store.contains(key))
        member = store.value(key, QVariant()).toBool();
}

// A number out of range is kept (every use for timing treats it as at
// least 1 second); one that is no number keeps the default.
static void readDynamic(const QSettings &store, int &seconds)
{
    const QString key = QStringLiteral("Dynamic");
    if (!store.contains(key))
        return;
    const QVariant stored = store.value(key, QVariant());
    bool isNumber = false;
    const int value = stored.toInt(&isNumber);
    if (isNumber) {
        seconds = value;
        return;
    }
    std::fprintf(stderr, "Kelvora: stored Dynamic %s is not a number of seconds; changing the logo every %d "
                 "seconds\n", qPrintable(quotedForMessage(stored.toString())), seconds);
}

// Every later step indexes the catalogue with the mode.
static void readMode(const QSettings &store, int &mode)
{
    const QString key = QStringLiteral("Mode");
    if (!store.contains(key))
        return;
    const QVariant stored = store.value(key, QVariant());
    bool isNumber = false;
    const int row = stored.toInt(&isNumber);
    if (isNumber && row >= 0 && row < logoCatalogue.size()) {
        mode = row;
        return;
    }
    // Stored text, whatever it holds, is shown quoted and escaped.
    const QString shown = isNumber ? stored.toString() : quotedForMessage(stored.toString());
    std::fprintf(stderr, "Kelvora: stored Mode %s is not a logo of this version; showing logo 0\n",
                 qPrintable(shown));
    mode = 0;
}

int SceneSettings::selectedRow() const
{
    return ownPicture ? ownPictureRow() : mode;
}

void SceneSettings::select(int row)
{
    ownPicture = row == ownPictureRow();
    if (!ownPicture)
        mode = row;
}

// The copy may have been deleted or damaged since it was stored.
static void checkOwnPicture(SceneSettings &settings)
{
    if (!settings.ownPicture)
        return;
    const QString problem = ownPictureProblem();
    if (problem.isEmpty())
        return;
    std::fprintf(stderr, "Kelvora: your own picture %s %s; showing logo 0\n",
                 qPrintable(QDir::toNativeSeparators(ownPicturePath())), qPrintable(problem));
    settings.ownPicture = false;
    settings.mode = 0;
}

// Qt decodes every value in the file at the first read, serialized data
// ("@Variant(...)") too: a list can claim more entries than memory holds,
// which Qt answers by throwing, and lists nested deep enough overflow the
// stack. Kelvora writes a few short lines, so a file far larger is not
// read at all; a value that cannot be loaded makes the whole store unusable.
static constexpr qint64 maxStoreBytes = 16 * 1024;
static const char *const valueTooLarge = "a value in it is too large to load";

static QString sizeProblem(const QSettings &store)
{
#ifdef Q_OS_WIN
    Q_UNUSED(store);
#else
    if (QFileInfo(store.fileName()).size() > maxStoreBytes)
        return QStringLiteral("it is larger than %1 KiB, far more than Kelvora writes").arg(maxStoreBytes >> 10);
#endif
    return QString();
}

static SceneSettings readFrom(const QSettings &store)
{
    SceneSettings settings;
    readBool(store, QStringLiteral("ManualClose"), settings.manualClose);
    readBool(store, QStringLiteral("Lighting"), settings.lighting);
    readBool(store, QStringLiteral("ModeDynamic"), settings.modeDynamic);
    readBool(store, QStringLiteral("Tumble"), settings.tumble);
    readDynamic(store, settings.dynamicInterval);
    readMode(store, settings.mode);
    readBool(store, QStringLiteral("OwnPicture"), settings.ownPicture);
    checkOwnPicture(settings);
    return settings;
}

SceneSettings readSceneSettings()
{
    const auto store = openSettingsStore();
    QString problem = sizeProblem(*store);
    if (problem.isEmpty()) {
        try {
            return readFrom(*store);
        } catch (const std::bad_alloc &) {
            problem = QLatin1String(valueTooLarge);
        }
    }
    std::fprintf(stderr, "Kelvora: the settings in %s cannot be read: %s; using the defaults\n",
                 qPrintable(QDir::toNativeSeparators(store->fileName())), qPrintable(problem));
    return SceneSettings();
}

#ifdef Q_OS_WIN
static QString accessProblem(const QString &)
{
    return QStringLiteral("access to the registry key was denied");
}
#else
// QSettings says only that access failed; look at the file and its folders
// for the reason a person can act on.
static QString accessProblem(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (file.isDir())
        return QStringLiteral("it is a folder");
    QFileInfo folder(file.absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder").arg(folder.filePath());
    if (file.exists() && !file.isWritable())
        return QStringLiteral("the file is read-only");
    if (!folder.isWritable())
        return QStringLiteral("the folder %1 is read-only").arg(folder.filePath());
    return QStringLiteral("access was denied");
}
#endif

static QString problemOf(const QSettings &store)
{
    if (store.status() == QSettings::NoError)
        return QString();
    if (store.status() == QSettings::FormatError)
        return QStringLiteral("its contents are not in the settings format");
    return accessProblem(store.fileName());
}

static QString writeTo(QSettings &store, const SceneSettings &settings)
{
    // Every value in the file is decoded first, so one that cannot be
    // throws before any change is queued: a queued change would stay in
    // Qt's cache of the file and be tried again by the next store opened.
    store.allKeys();
    store.setValue(QStringLiteral("ManualClose"), settings.manualClose);
    store.setValue(QStringLiteral("Lighting"), settings.lighting);
    store.setValue(QStringLiteral("ModeDynamic"), settings.modeDynamic);
    store.setValue(QStringLiteral("Tumble"), settings.tumble);
    store.setValue(QStringLiteral("Dynamic"), settings.dynamicInterval);
    store.setValue(QStringLiteral("Mode"), settings.mode);
    store.setValue(QStringLiteral("OwnPicture"), settings.ownPicture);
    store.sync();
    return problemOf(store);
}

// A store that cannot be read cannot be written either: writing merges
// with what the file holds.
SettingsWriteResult writeSceneSettings(const SceneSettings &settings)
{
    const auto store = openSettingsStore();
    QString failure = sizeProblem(*store);
    if (failure.isEmpty()) {
        try {
            failure = writeTo(*store, settings);
        } catch (const std::bad_alloc &) {
            failure = QLatin1String(valueTooLarge);
        }
    }
    const SettingsWriteResult result{store->fileName(), failure};
    if (!result.saved())
        std::fprintf(stderr, "Kelvora: the settings could not be saved to %s: %s\n",
                     qPrintable(result.location), qPrintable(result.failure));
    return result;
}
