#include "logindsession.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

static const QString logindService = QStringLiteral("org.freedesktop.login1");
// logind's name for the caller's own session, or where the caller has none
// (a program a user service started), its user's graphical session.
static const QString ownSession = QStringLiteral("/org/freedesktop/login1/session/auto");
static const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
static const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
static const QString active = QStringLiteral("Active");

LogindSession::LogindSession(QObject *parent)
    : QObject(parent)
    , m_bus(QDBusConnection::systemBus())
{
    if (!m_bus.isConnected())
        return;
    // logind says what changed under the session's own path, which "auto"
    // is not: hear every session's changes and ask again for ours.
    m_listening = m_bus.connect(logindService, QString(), propertiesInterface, QStringLiteral("PropertiesChanged"),
                                {sessionInterface}, QString(), this,
                                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    if (m_listening)
        readActive();
}

void LogindSession::readActive()
{
    QDBusMessage get = QDBusMessage::createMethodCall(logindService, ownSession, propertiesInterface,
                                                      QStringLiteral("Get"));
    get << sessionInterface << active;
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *answered) {
        const QDBusPendingReply<QDBusVariant> reply = *answered;
        answered->deleteLater();
        if (reply.isValid() && reply.value().variant().userType() == QMetaType::Bool)
            emit activeChanged(reply.value().variant().toBool());
    });
}

void LogindSession::propertiesChanged(const QString &interface, const QVariantMap &changed,
                                      const QStringList &invalidated)
{
    if (interface == sessionInterface && (changed.contains(active) || invalidated.contains(active)))
        readActive();
}
