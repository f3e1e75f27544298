#pragma once

#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

// The test's settings file through Qt's own reader and writer of the
// format, as the versions before this one and other tools see it.
inline std::unique_ptr<QSettings> openSettingsStore()
{
    return std::make_unique<QSettings>(settingsLocation(), QSettings::IniFormat);
}

// The keys a write stores, sorted as QSettings and QVariantMap list keys.
inline QStringList everyStoredKey()
{
    QStringList keys = storedSettingKeys();
    keys.sort();
    return keys;
}

// Replaces everything in the test's settings store with `values`.
inline void storeSettings(const QVariantMap &values)
{
    const auto store = openSettingsStore();
    store->clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        store->setValue(it.key(), it.value());
}

// While it lives, the settings store cannot be written, in a way that stops
// root as well (a read-only file would not): the settings file is a folder,
// or the folder it should be in is a plain file.
class UnwritableStore
{
public:
    enum Kind { FileIsAFolder, FolderIsAFile };

    explicit UnwritableStore(Kind kind) : m_kind(kind), m_file(openSettingsStore()->fileName())
    {
        if (kind == FileIsAFolder) {
            QFile::remove(m_file);
            QDir().mkpath(m_file);
            return;
        }
        QFile plain(blocker());
        plain.open(QIODevice::WriteOnly);
        plain.write(content);
        plain.close();
        m_configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker()));
    }
    ~UnwritableStore()
    {
        if (m_kind == FileIsAFolder)
            QDir().rmdir(m_file);
        else
            qputenv("XDG_CONFIG_HOME", m_configHome);
    }

    // What is in the way: the folder, or the plain file.
    QString blocker() const { return m_kind == FileIsAFolder ? m_file : m_scratch.filePath("config"); }

    // Whether what is in the way is as this made it.
    bool untouched() const
    {
        if (m_kind == FileIsAFolder)
            return QDir(m_file).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        QFile plain(blocker());
        return plain.open(QIODevice::ReadOnly) && plain.readAll() == content;
    }

private:
    static constexpr const char *content = "not a folder\n";
    Kind m_kind;
    QString m_file;  // the store's file when writable
    QByteArray m_configHome;
    QTemporaryDir m_scratch;
};
