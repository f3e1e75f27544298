#include "storedvalues.h"

#include <QSettings>

// Organisation "Kelvora" with no application name: the key
// HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.
static std::unique_ptr<QSettings> registryStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelvora"),
                                       QString());
}

QString settingsLocation()
{
    return registryStore()->fileName();
}

// Qt decodes a registry value only when it is asked for: only Kelvora's
// keys are.
StoredValues readStoredValues(const QStringList &keys)
{
    const auto store = registryStore();
    StoredValues stored;
    stored.location = store->fileName();
    for (const QString &key : keys)
        if (store->contains(key))
            stored.values.insert(key, store->value(key));
    return stored;
}

SettingsWriteResult writeStoredValues(const QList<QPair<QString, QVariant>> &values)
{
    const auto store = registryStore();
    for (const auto &[key, value] : values)
        store->setValue(key, value);
    store->sync();
    const QString failure = store->status() == QSettings::NoError
                                ? QString()
                                : QStringLiteral("access to the registry key was denied");
    return {store->fileName(), failure};
}
