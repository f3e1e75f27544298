#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

// logind on the system bus says whether this process's session is the one
// its seat shows: a session switched away from (another user's, a text
// console) is not, and nobody sees what it draws. A locked screen still
// counts as seen: xscreensaver runs the saver on its lock screen. Every call
// is asynchronous, so a logind that never answers holds nothing up; where
// there is no system bus or no logind, it never says anything.
class LogindSession : public QObject
{
    Q_OBJECT

public:
    explicit LogindSession(QObject *parent = nullptr);

    bool isListening() const { return m_listening; }

signals:
    void activeChanged(bool active);

private slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    void readActive();

    QDBusConnection m_bus;
    bool m_listening = false;
};
