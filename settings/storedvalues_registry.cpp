#include "storedvalues.h"

#include <QSettings>

#include <memory>

#include <windows.h>

// Organisation "Kelvora" with no application name: QSettings' key for it.
static const wchar_t registryKey[] = L"Software\\Kelvora\\OrganizationDefaults";
// Kelvora stores "true", "false" or a number: a string far longer is not read.
static constexpr DWORD maxStringBytes = 4096;

static std::unique_ptr<QSettings> registryStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelvora"),
                                       QString());
}

QString settingsLocation()
{
    return registryStore()->fileName();
}

// A value as QSettings stores it: a number as a DWORD (or a QWORD), the
// rest as a string. Read here, not by QSettings, which would decode a
// string starting with "@" as serialized data; judged by its size first.
static bool readRaw(HKEY key, const QString &name, QVariant &value)
{
    const auto *valueName = reinterpret_cast<const wchar_t *>(name.utf16());
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    if ((type == REG_DWORD && size == 4) || (type == REG_QWORD && size == 8)) {
        quint64 number = 0;
        RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE *>(&number), &size);
        value = type == REG_DWORD ? QVariant(int(quint32(number))) : QVariant(qint64(number));
        return true;
    }
    value = QString();
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size > maxStringBytes)
        return true;
    QByteArray buffer(int(size) + 2 * sizeof(wchar_t), '\0');
    if (RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE *>(buffer.data()), &size)
        != ERROR_SUCCESS)
        return true;
    const QString text = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(buffer.constData()));
    // Qt's escape for a string that starts with "@".
    value = text.startsWith(QLatin1String("@@")) ? text.mid(1) : text;
    return true;
}

StoredValues readStoredValues(const QStringList &keys)
{
    StoredValues stored;
    stored.location = settingsLocation();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, registryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return stored;
    for (const QString &name : keys) {
        QVariant value;
        if (readRaw(key, name, value))
            stored.values.insert(name, value);
    }
    RegCloseKey(key);
    return stored;
}

// QSettings writes only the values it is given.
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
