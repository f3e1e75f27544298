#pragma once

#include <QSettings>

#include <memory>

// The per-user store of the six settings: organisation "Kelvora" with no
// application name, so on Windows they sit under
// HKEY_CURRENT_USER\Software\Kelvora\OrganizationDefaults.
std::unique_ptr<QSettings> openSettingsStore();
