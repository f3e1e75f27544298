#include "settingsstore.h"

#include "qtkelvora.h"

#include <cstdio>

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

static void readInt(const QSettings &store, const QString &key, int &member)
{
    if (store.contains(key))
        member = store.value(key, QVariant()).toInt();
}

void QtKelvora::readSettings()
{
    const auto store = openSettingsStore();
    readBool(*store, QStringLiteral("ManualClose"), m_manualClose);
    readBool(*store, QStringLiteral("Lighting"), m_lighting);
    readBool(*store, QStringLiteral("ModeDynamic"), m_modeDynamic);
    readBool(*store, QStringLiteral("Tumble"), m_tumble);
    readInt(*store, QStringLiteral("Dynamic"), m_dynamicInterval);
    readInt(*store, QStringLiteral("Mode"), m_mode);

    // Every later step indexes the catalogue with the mode.
    if (m_mode < 0 || m_mode >= logoCatalogue.size()) {
        std::fprintf(stderr, "Kelvora: stored Mode %d is not a logo of this version; showing logo 0\n",
                     m_mode);
        m_mode = 0;
    }
}

void QtKelvora::writeSettings() const
{
    const auto store = openSettingsStore();
    store->setValue(QStringLiteral("ManualClose"), m_manualClose);
    store->setValue(QStringLiteral("Lighting"), m_lighting);
    store->setValue(QStringLiteral("ModeDynamic"), m_modeDynamic);
    store->setValue(QStringLiteral("Tumble"), m_tumble);
    store->setValue(QStringLiteral("Dynamic"), m_dynamicInterval);
    store->setValue(QStringLiteral("Mode"), m_mode);
}
