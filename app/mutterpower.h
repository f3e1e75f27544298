#pragma once

#include "sight.h"

#include <QObject>
#include <QVariantMap>

// GNOME's mutter tells the power of its monitors in the PowerSaveMode
// property of its display configuration on the session bus, and says when
// it changes; on X11 and Wayland alike.
class MutterPower : public QObject
{
    Q_OBJECT

public:
    // Listens where mutter is on the session bus.
    explicit MutterPower(QObject *parent = nullptr);

    bool isListening() const { return m_listening; }
    MonitorPower power() const { return m_power; }

signals:
    void powerChanged(MonitorPower power);

private slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    void readPower();
    void setPower(MonitorPower power);

    bool m_listening = false;
    MonitorPower m_power = MonitorPower::Unknown;
};
