/*
 * Finds a per-user folder from the environment, working on raw bytes until the result becomes
 * text. An absolute path in the variable wins; otherwise the folder is built under HOME. A
 * relative value leaves a note whether or not HOME then gives a path, so `note` can come with
 * either `path` or `problem`.
 */
#include "userfolders.h"

#include "messagetext.h"
#include "outsidefile.h"

#include <QByteArray>

static bool isAbsolute(const QByteArray &path)
{
    return path.startsWith('/');
}

static UserFolder userFolder(const char *variable, const char *underHome)
{
    UserFolder folder;
    const QByteArray set = qgetenv(variable);
    if (isAbsolute(set)) {
        folder.path = pathFromBytes(set);
        return folder;
    }
    const QByteArray home = qgetenv("HOME");
    // An unset or empty variable falls back to HOME without a note.
    if (!set.isEmpty())
        folder.note = QStringLiteral("%1 %2 is not an absolute path, so it is ignored")
                          .arg(QLatin1String(variable), quotedForMessage(pathFromBytes(set)));
    if (home.isEmpty())
        folder.problem = QStringLiteral("HOME is not set");
    else if (!isAbsolute(home))
        folder.problem = QStringLiteral("HOME %1 is not an absolute path").arg(quotedForMessage(pathFromBytes(home)));
    else
        folder.path = pathFromBytes(home + '/' + underHome);
    return folder;
}

UserFolder userConfigFolder()
{
    return userFolder("XDG_CONFIG_HOME", ".config");
}

UserFolder userDataFolder()
{
    return userFolder("XDG_DATA_HOME", ".local/share");
}
