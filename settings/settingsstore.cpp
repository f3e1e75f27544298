#include "settingsstore.h"

#include "logoentry.h"
#include "messagetext.h"
#include "outsidefile.h"
#include "ownpicture.h"
#include "storedvalues.h"

#include <algorithm>
#include <variant>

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

// Only the keys Kelvora knows are read, each as what it should be.
static SceneSettings settingsFrom(const QHash<QString, QVariant> &values)
{
    SceneSettings settings;
    for (const StoredSetting &setting : storedSettings) {
        const auto stored = values.constFind(QLatin1String(setting.key));
        if (stored != values.cend())
            readStored(setting, *stored, settings);
    }
    return settings;
}

// Sorted as QSettings writes them.
static QList<QPair<QString, QVariant>> storedValues(const SceneSettings &settings)
{
    QList<QPair<QString, QVariant>> values;
    for (const StoredSetting &setting : storedSettings)
        values.append({QLatin1String(setting.key), storedValue(setting, settings)});
    std::sort(values.begin(), values.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return values;
}

SceneSettings readSceneSettings()
{
    const StoredValues stored = readStoredValues(storedSettingKeys());
    if (!stored.note.isEmpty())
        printMessage(stored.note);
    if (stored.problem.isEmpty())
        return settingsFrom(stored.values);
    if (stored.location.isEmpty())
        printMessage(QStringLiteral("%1; using the defaults").arg(stored.problem));
    else
        printMessage(QStringLiteral("the settings in %1 cannot be read: %2; using the defaults")
                         .arg(shownPath(stored.location), stored.problem));
    return SceneSettings();
}

SettingsWriteResult writeSceneSettings(const SceneSettings &settings)
{
    const SettingsWriteResult result = writeStoredValues(storedValues(settings));
    if (result.saved())
        return result;
    if (result.location.isEmpty())
        printMessage(QStringLiteral("the settings could not be saved: %1").arg(result.failure));
    else
        printMessage(QStringLiteral("the settings could not be saved to %1: %2")
                         .arg(shownPath(result.location), result.failure));
    return result;
}
