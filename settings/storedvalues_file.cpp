#include "storedvalues.h"

#include "outsidefile.h"
#include "settingstext.h"
#include "userfolders.h"

// Kelvora writes a few short lines; a file far larger is not read at all.
static constexpr qint64 maxStoreBytes = 16 * 1024;

namespace {

struct StoreFile
{
    QString folder;
    QString file;     // empty when there is no folder for it
    QString problem;  // why there is none
    QString note;
};

StoreFile storeFile()
{
    const UserFolder folder = userConfigFolder();
    if (folder.path.isEmpty())
        return {QString(), QString(), folder.problem + QStringLiteral(", so there is no settings file"), folder.note};
    return {folder.path, folder.path + QStringLiteral("/Kelvora.conf"), QString(), folder.note};
}

// What the file holds, with `problem` set when it cannot be used. A file
// that is not there holds nothing.
SettingsText readStoreText(const QString &file, QString &problem)
{
    const FileContent content = readRegularFile(file, maxStoreBytes);
    problem = content.tooLarge ? QStringLiteral("it is larger than %1 KiB, far more than Kelvora writes")
                                     .arg(maxStoreBytes >> 10)
                               : content.problem;
    if (!problem.isEmpty())
        return SettingsText();
    SettingsText text = parseSettingsText(content.bytes);
    problem = text.problem;
    return text;
}

} // namespace

QString settingsLocation()
{
    return storeFile().file;
}

StoredValues readStoredValues(const QStringList &keys)
{
    const StoreFile store = storeFile();
    StoredValues stored{{}, store.file, store.problem, store.note};
    if (store.file.isEmpty())
        return stored;
    const SettingsText text = readStoreText(store.file, stored.problem);
    for (const QString &key : keys)
        if (text.values.contains(key))
            stored.values.insert(key, text.values.value(key));
    return stored;
}

// The other lines are kept as they were; a file that cannot be read is
// not written over, so nothing in it is lost and no junk is carried on.
SettingsWriteResult writeStoredValues(const QList<QPair<QString, QVariant>> &values)
{
    const StoreFile store = storeFile();
    if (store.file.isEmpty())
        return {QString(), store.problem};
    QString problem;
    const SettingsText kept = readStoreText(store.file, problem);
    if (problem.isEmpty())
        problem = makeFolder(store.folder);
    if (problem.isEmpty())
        problem = replaceFileContent(store.file, composeSettingsText(values, kept));
    return {store.file, problem};
}
