#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;

// Paths are text in Qt, but a Linux folder's name is bytes, which need not
// be UTF-8. Bytes that are not stand as the lone surrogates U+DC80 ..
// U+DCFF, so every name reaches the system as it was given.
QString pathFromBytes(const QByteArray &bytes);
QByteArray bytesOfPath(const QString &path);

// The path as a message shows it: native separators, a byte that is not
// UTF-8 as \xff.
QString shownPath(const QString &path);

// A file read whole, or why not. `missing` tells a file that is not there
// (nor a link to one, nor the folder it would be in) from one that cannot
// be read.
struct FileContent
{
    QByteArray bytes;
    QString problem;  // empty when read
    bool missing = false;
    bool tooLarge = false;
};

// Reads `path` only if it is a regular file (or a link to one) of at most
// `maxBytes`, judged before anything is read: a FIFO, a device or a folder
// is refused at once, never waited on.
FileContent readRegularFile(const QString &path, qint64 maxBytes);

// Opens `path` for reading only if it is a regular file; null, with the
// reason in `problem` and `missing` set when it is not there, otherwise.
std::unique_ptr<QFile> openRegularFile(const QString &path, QString &problem, bool &missing);

// Replaces the file's content at once: written beside it and renamed over
// it, so a failure or a kill keeps the old content. Through a link, the
// file linked to is replaced. Anything but a regular file, or a link to
// one, is refused and left as it is. Empty on success, else why not.
QString replaceFileContent(const QString &path, const QByteArray &content);

// Makes the folder and those above it; empty when it is there, else why not.
QString makeFolder(const QString &path);
