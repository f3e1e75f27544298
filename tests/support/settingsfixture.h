#pragma once

#include "settingsstore.h"

#include <QVariantMap>

// Replaces everything in the test's settings store with `values`.
inline void storeSettings(const QVariantMap &values)
{
    const auto store = openSettingsStore();
    store->clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        store->setValue(it.key(), it.value());
}
