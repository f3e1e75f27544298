/*
 * Keeps the monitors' last known power, taken from the session bus, and emits powerChanged() when
 * it differs. The constructor subscribes and then reads once; a later signal either carries the
 * new value or sends the code back to readPower(). Both ways end in setPower(), which drops
 * repeats.
 */
#include "mutterpower.h"

#include "displaypower.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

static const QString mutterService = QStringLiteral("org.gnome.Mutter.DisplayConfig");
static const QString mutterPath = QStringLiteral("/org/gnome/Mutter/DisplayConfig");
static const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
static const QString powerSaveMode = QStringLiteral("PowerSaveMode");

MutterPower::MutterPower(QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(mutterService))
        return;
    m_listening = bus.connect(mutterService, mutterPath, propertiesInterface, QStringLiteral("PropertiesChanged"),
                              this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    // Read after subscribing, so that a change between the two steps is not missed. What this
    // emits comes before a caller can connect: the starting value is had from power().
    readPower();
}

void MutterPower::readPower()
{
    QDBusMessage get =
        QDBusMessage::createMethodCall(mutterService, mutterPath, propertiesInterface, QStringLiteral("Get"));
    get << mutterService << powerSaveMode;
    // This call blocks until the answer or an error; on an error the last known power stands.
    const QDBusReply<QDBusVariant> reply = QDBusConnection::sessionBus().call(get);
    if (reply.isValid())
        setPower(monitorPowerFromPowerSaveMode(reply.value().variant().toInt()));
}

void MutterPower::propertiesChanged(const QString &interface, const QVariantMap &changed,
                                    const QStringList &invalidated)
{
    if (interface != mutterService)
        return;
    if (changed.contains(powerSaveMode))
        setPower(monitorPowerFromPowerSaveMode(changed.value(powerSaveMode).toInt()));
    else if (invalidated.contains(powerSaveMode))
        readPower();
}

void MutterPower::setPower(MonitorPower power)
{
    if (power == m_power)
        return;
    m_power = power;
    emit powerChanged(power);
}
