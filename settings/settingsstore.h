#pragma once

#include <QSettings>
#include <QStringList>

#include <memory>

// The stored settings, with the values a missing key stands for.
struct SceneSettings
{
    bool manualClose = false;
    bool lighting = false;
    bool modeDynamic = true;
    bool tumble = false;
    int dynamicInterval = 60;  // seconds; the dialog offers 1 .. 900
    int mode = 0;              // catalogue row of the selected logo
    // The user's own picture is shown instead of `mode`'s logo. Kept apart
    // from `mode`, so versions without it still read a logo of theirs.
    bool ownPicture = false;
    // The saver shows one flight across all monitors, not one on each.
    bool span = false;

    // The row the scene starts with: `mode`, or the own picture's.
    int selectedRow() const;
    // Makes `row`, a catalogue row or the own picture's, the selected logo.
    void select(int row);
};

// The per-user store of the settings: organisation "Kelvora" with no
// application name, so on Windows they sit under
// HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.
std::unique_ptr<QSettings> openSettingsStore();

// Where a write went and, if it did not get there, why.
struct SettingsWriteResult
{
    QString location;  // the file, or on Windows the registry key
    QString failure;   // empty when the settings were saved

    bool saved() const { return failure.isEmpty(); }
};

// The stored settings over the defaults. A stored Mode that names no logo
// (out of range, or not a number) becomes 0, a stored Dynamic that is not a
// number keeps the default; each with one line on stderr.
// A store that cannot be read at all (far larger than Kelvora writes, or
// holding a value too large to load) gives the defaults, with one line.
SceneSettings readSceneSettings();

// Writes them all and flushes them; a failure, such as a store that cannot
// be read, also gets one line on stderr.
SettingsWriteResult writeSceneSettings(const SceneSettings &settings);

// The keys every write stores, in the order of the store's table.
QStringList storedSettingKeys();
