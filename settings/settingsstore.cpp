#include "settingsstore.h"

#include "logoentry.h"
#include "messagetext.h"
#include "ownpicture.h"

#include <QDir>
#include <QFileInfo>

#include <new>
#include <variant>

std::unique_ptr<QSettings> openSettingsStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Kelvora"), QString());
}

namespace {

// How a stored value is taken in. A value that is no number keeps the
// default, with a note; a flag takes whatever QVariant makes of it.
enum class Reading { Flag, Seconds, LogoRow };

// One row per stored setting: its key, the member that holds it (and its
// default, in SceneSettings), and how a stored value is read.
struct StoredSetting
{
    const char *key;
    std::variant<bool SceneSettings::*, int SceneSettings::*> member;
    Reading reading;
};

const StoredSetting storedSettings[] = {
    {"ManualClose", &SceneSettings::manualClose, Reading::Flag},
    {"Lighting", &SceneSettings::lighting, Reading::Flag},
    {"ModeDynamic", &SceneSettings::modeDynamic, Reading::Flag},
    {"Tumble", &SceneSettings::tumble, Reading::Flag},
    {"Dynamic", &SceneSettings::dynamicInterval, Reading::Seconds},
    {"Mode", &SceneSettings::mode, Reading::LogoRow},
    {"OwnPicture", &SceneSettings::ownPicture, Reading::Flag},
    {"Span", &SceneSettings::span, Reading::Flag},
};

// A number out of range is kept (every use for timing treats it as at
// least 1 second).
void readSeconds(const QString &key, const QVariant &stored, int &seconds)
{
    bool isNumber = false;
    const int value = stored.toInt(&isNumber);
    if (isNumber) {
        seconds = value;
        return;
    }
    printMessage(QStringLiteral("stored %1 %2 is not a number of seconds; changing the logo every %3 seconds")
                     .arg(key, quotedForMessage(stored.toString()))
                     .arg(seconds));
}

// Every later step indexes the catalogue with the row.
void readLogoRow(const QString &key, const QVariant &stored, int &row)
{
    bool isNumber = false;
    const int value = stored.toInt(&isNumber);
    if (isNumber && value >= 0 && value < logoCatalogue.size()) {
        row = value;
        return;
    }
    // Stored text, whatever it holds, is shown quoted and escaped.
    const QString shown = isNumber ? stored.toString() : quotedForMessage(stored.toString());
    printMessage(QStringLiteral("stored %1 %2 is not a logo of this version; showing logo 0").arg(key, shown));
    row = 0;
}

void readStored(const StoredSetting &setting, const QVariant &stored, SceneSettings &settings)
{
    const QString key = QLatin1String(setting.key);
    if (setting.reading == Reading::Flag)
        settings.*std::get<bool SceneSettings::*>(setting.member) = stored.toBool();
    else if (setting.reading == Reading::Seconds)
        readSeconds(key, stored, settings.*std::get<int SceneSettings::*>(setting.member));
    else
        readLogoRow(key, stored, settings.*std::get<int SceneSettings::*>(setting.member));
}

QVariant storedValue(const StoredSetting &setting, const SceneSettings &settings)
{
    return std::visit([&settings](auto member) { return QVariant(settings.*member); }, setting.member);
}

} // namespace

QStringList storedSettingKeys()
{
    QStringList keys;
    for (const StoredSetting &setting : storedSettings)
        keys.append(QLatin1String(setting.key));
    return keys;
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
    for (const StoredSetting &setting : storedSettings) {
        const QString key = QLatin1String(setting.key);
        if (store.contains(key))
            readStored(setting, store.value(key), settings);
    }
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
    printMessage(QStringLiteral("the settings in %1 cannot be read: %2; using the defaults")
                     .arg(QDir::toNativeSeparators(store->fileName()), problem));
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
    for (const StoredSetting &setting : storedSettings)
        store.setValue(QLatin1String(setting.key), storedValue(setting, settings));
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
        printMessage(QStringLiteral("the settings could not be saved to %1: %2").arg(result.location, result.failure));
    return result;
}
