/*
 * Moves the scene settings between a SceneSettings value and the per-user QSettings store. Reading
 * starts from the struct's own defaults, overwrites just the members whose keys are present, then
 * checks the logo index. Writing sets a value under each of the same keys, so the two key lists
 * must stay in step.
 */
#include "settingsstore.h"

#include "logoentry.h"

#include <cstdio>

std::unique_ptr<QSettings> openSettingsStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Kelvora"), QString());
}

static void readBool(const QSettings &store, const QString &key, bool &member)
{
    // Without this test an absent key would read as false and lose the member's default.
    if (store.contains(key))
        member = store.value(key, QVariant()).toBool();
}

static void readInt(const QSettings &store, const QString &key, int &member)
{
    // An absent key keeps the default, while a stored value that is not a number reads as 0.
    if (store.contains(key))
        member = store.value(key, QVariant()).toInt();
}

SceneSettings readSceneSettings()
{
    SceneSettings settings;
    const auto store = openSettingsStore();
    readBool(*store, QStringLiteral("ManualClose"), settings.manualClose);
    readBool(*store, QStringLiteral("Lighting"), settings.lighting);
    readBool(*store, QStringLiteral("ModeDynamic"), settings.modeDynamic);
    readBool(*store, QStringLiteral("Tumble"), settings.tumble);
    readInt(*store, QStringLiteral("Dynamic"), settings.dynamicInterval);
    readInt(*store, QStringLiteral("Mode"), settings.mode);

    // Every later step indexes the catalogue with the mode.
    if (settings.mode < 0 || settings.mode >= logoCatalogue.size()) {
        // With five logos, 0 to 4 would pass, and both -1 and 5 would land here.
        std::fprintf(stderr, "Kelvora: stored Mode %d is not a logo of this version; showing logo 0\n",
                     settings.mode);
        settings.mode = 0;
    }
    return settings;
}

void writeSceneSettings(const SceneSettings &settings)
{
    // Pending changes reach the disk when the store is destroyed at the end of this function.
    const auto store = openSettingsStore();
    store->setValue(QStringLiteral("ManualClose"), settings.manualClose);
    store->setValue(QStringLiteral("Lighting"), settings.lighting);
    store->setValue(QStringLiteral("ModeDynamic"), settings.modeDynamic);
    store->setValue(QStringLiteral("Tumble"), settings.tumble);
    store->setValue(QStringLiteral("Dynamic"), settings.dynamicInterval);
    store->setValue(QStringLiteral("Mode"), settings.mode);
}
