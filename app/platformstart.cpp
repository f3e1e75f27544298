#include "platformstart.h"

#include "messagetext.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QtGui/qtguiglobal.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler s_previousHandler = nullptr;
QString s_platform;
QList<HeldMessage> s_held;

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        s_held.append({type, context.category, text});
        return;
    }
    // Qt's warnings held so far say the same at length: they go unsaid.
    std::fprintf(stderr, "Kelvora: no window system to show on: the Qt platform %s could not be started\n",
                 qPrintable(quotedForMessage(s_platform)));
    std::_Exit(1);
}

}  // namespace

PlatformStartGuard::PlatformStartGuard(const QString &platform)
{
    s_platform = platform.isEmpty() ? QStringLiteral(QT_QPA_DEFAULT_PLATFORM_NAME) : platform;
    s_previousHandler = qInstallMessageHandler(handleMessage);
}

PlatformStartGuard::~PlatformStartGuard()
{
    qInstallMessageHandler(s_previousHandler);
    for (const HeldMessage &message : qAsConst(s_held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    s_held.clear();
}

bool waylandPluginInstalled()
{
    const QStringList folders = QCoreApplication::libraryPaths();
    for (const QString &folder : folders)
        if (!QDir(folder + QStringLiteral("/platforms")).entryList({QStringLiteral("*qwayland-*")}, QDir::Files).isEmpty())
            return true;
    return false;
}
