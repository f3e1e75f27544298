/*
 * Reads, replaces and creates files and folders, with paths that may not be valid UTF-8, and
 * reports failures as text for a person. Paths become bytes for the POSIX calls and readable text
 * for messages. Four functions are implemented twice: with Qt classes on Windows, with POSIX calls
 * elsewhere. On the POSIX side both readers go through openRegular, which checks the file type
 * before and after opening. A save there settles the real target, fills a new file beside it and
 * renames that over it.
 */
#include "outsidefile.h"

#include <QDir>
#include <QFile>

namespace {

constexpr char16_t escapedByteBase = 0xDC00;

bool isEscapedByte(char16_t unit)
{
    // Bytes below 0x80 are whole UTF-8 sequences by themselves and are not escaped, so the range
    // starts at 0x80.
    return unit >= escapedByteBase + 0x80 && unit <= escapedByteBase + 0xFF;
}

// The length of the UTF-8 sequence at `at`, 0 when it is not one: no
// overlong forms, surrogates or code points past U+10FFFF.
int utf8SequenceAt(const QByteArray &bytes, int at)
{
    // `at` must be a valid index. The cast to uchar keeps bytes from 0x80 up positive where char
    // is signed, which the comparisons below need.
    const auto byte = [&bytes](int i) { return uchar(bytes.at(i)); };
    const uchar lead = byte(at);
    if (lead < 0x80)
        return 1;
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms, so
    // none of them can lead.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // A sequence cut off by the end counts as none: E2 82 at the end gives 0. This test also keeps
    // the reads of the following bytes in range.
    if (length == 0 || lead > 0xF4 || at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    const uchar second = byte(at + 1);
    // These four leads allow a narrower range for the second byte. ED A0 80 would be U+D800 and
    // gives 0; E2 82 AC, the euro sign, passes and gives 3. Refusing surrogates keeps encoded text
    // from producing the units reserved for escaped bytes.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90)
        || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

} // namespace

QString pathFromBytes(const QByteArray &bytes)
{
    QString path;
    int at = 0;
    while (at < bytes.size()) {
        const int length = utf8SequenceAt(bytes, at);
        if (length == 0) {
            // Escapes a single byte and tries again at the next one: 61 FF 62 becomes a, U+DCFF,
            // b.
            path += QChar(char16_t(escapedByteBase + uchar(bytes.at(at))));
            ++at;
            continue;
        }
        path += QString::fromUtf8(bytes.constData() + at, length);
        at += length;
    }
    return path;
}

QByteArray bytesOfPath(const QString &path)
{
    QByteArray bytes;
    int runStart = 0;
    // Goes one step past the end so that the last run is flushed too. For a, U+DCFF, b it appends
    // a, then the byte FF, then b.
    for (int i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isEscapedByte(path.at(i).unicode()))
            continue;
        bytes += path.mid(runStart, i - runStart).toUtf8();
        if (i < path.size())
            bytes += char(path.at(i).unicode() - escapedByteBase);
        runStart = i + 1;
    }
    return bytes;
}

QString shownPath(const QString &path)
{
    QString shown;
    for (const QChar c : QDir::toNativeSeparators(path)) {
        // Control characters are spelled out as well: a line feed becomes \x0a and does not break
        // the message's line.
        if (isEscapedByte(c.unicode()))
            shown += QStringLiteral("\\x%1").arg(c.unicode() - escapedByteBase, 2, 16, QLatin1Char('0'));
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

#ifdef Q_OS_WIN

#include <QFileInfo>
#include <QSaveFile>

// No FIFOs or device files in the folders Kelvora reads on Windows: the
// rules that matter are a folder in place of the file and the size.
static QString notAFileProblem(const QFileInfo &info)
{
    return info.isDir() ? QStringLiteral("it is a folder, not a file") : QStringLiteral("it is not a file");
}

std::unique_ptr<QFile> openRegularFile(const QString &path, QString &problem, bool &missing)
{
    const QFileInfo info(path);
    // A missing file leaves `problem` empty, so callers must look at `missing` as well.
    missing = !info.exists();
    if (missing)
        return nullptr;
    if (!info.isFile()) {
        problem = notAFileProblem(info);
        return nullptr;
    }
    auto file = std::make_unique<QFile>(path);
    if (file->open(QIODevice::ReadOnly))
        return file;
    problem = QStringLiteral("it cannot be read (%1)").arg(file->errorString());
    return nullptr;
}

FileContent readRegularFile(const QString &path, qint64 maxBytes)
{
    FileContent content;
    const std::unique_ptr<QFile> file = openRegularFile(path, content.problem, content.missing);
    if (!file)
        return content;
    // Asks for one byte more than allowed: with a limit of 1024, getting 1025 shows that the file
    // grew after its size was taken.
    if (file->size() <= maxBytes)
        content.bytes = file->read(maxBytes + 1);
    content.tooLarge = file->size() > maxBytes || content.bytes.size() > maxBytes;
    if (content.tooLarge) {
        content.bytes.clear();
        content.problem = QStringLiteral("it is larger than %1 KiB").arg(maxBytes >> 10);
    }
    return content;
}

QString replaceFileContent(const QString &path, const QByteArray &content)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return notAFileProblem(info);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit(). Returning before that
    // discards it and keeps the old file. A short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return file.errorString();
    return QString();
}

QString makeFolder(const QString &path)
{
    if (QDir().mkpath(path))
        return QString();
    return QStringLiteral("the folder %1 cannot be made").arg(shownPath(path));
}

#else

#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString shownBytes(const QByteArray &path)
{
    return shownPath(pathFromBytes(path));
}

QByteArray folderOf(const QByteArray &path)
{
    // a/b gives a, /a gives / and a bare name gives `.`. Both / and `.` give themselves again, so
    // a climb through the parents must stop there.
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

QString notAFileProblem(mode_t mode)
{
    return QStringLiteral("it is %1, not a file").arg(kindOf(mode));
}

// The nearest folder above `path` that is there; when that is not a
// folder, it is what stops the path.
QString blockedPathProblem(const QByteArray &path)
{
    // For /a/f/x/y where f is a file, stat fails on /a/f/x and succeeds on /a/f, which is then the
    // one named.
    QByteArray above = folderOf(path);
    struct stat status = {};
    while (stat(above.constData(), &status) != 0 && above != "/" && above != ".")
        above = folderOf(above);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("%1 is not a folder").arg(shownBytes(above));
    return QString();
}

// The reasons a person can act on, for what the system said.
QString systemProblem(int error, const QByteArray &path)
{
    switch (error) {
    case ENOTDIR: {
        // The stat calls in here overwrite errno, which is why the error code is passed in as an
        // argument.
        const QString blocked = blockedPathProblem(path);
        return blocked.isEmpty() ? QStringLiteral("a part of its path is not a folder") : blocked;
    }
    case EACCES:
    case EPERM:
        return QStringLiteral("permission is denied");
    case ENOSPC:
        return QStringLiteral("the disk is full");
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
    case EROFS:
        return QStringLiteral("the file system is read-only");
    case ELOOP:
        return QStringLiteral("its links lead round in a loop");
    case EIO:
        return QStringLiteral("the disk reported an input/output error");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString tooLargeProblem(qint64 maxBytes)
{
    // The shift divides by 1024 and rounds down: 1048576 gives 1024, 1500 gives 1.
    return QStringLiteral("it is larger than %1 KiB").arg(maxBytes >> 10);
}

// Opened only once seen to be a regular file, and without waiting: what
// is swapped in between is caught by the second look, at the open file.
int openRegular(const QByteArray &path, QString &problem, bool &missing, struct stat &status)
{
    // stat follows links, so a link to a regular file gets through.
    if (stat(path.constData(), &status) != 0) {
        // A file in place of a folder above it: nothing is kept there yet.
        missing = errno == ENOENT || errno == ENOTDIR;
        // A missing file sets `missing` and gives no `problem`, so callers must test both.
        if (!missing)
            problem = systemProblem(errno, path);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = notAFileProblem(status.st_mode);
        return -1;
    }
    // If a FIFO has taken the file's place, O_NONBLOCK keeps the open from waiting for a writer.
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        if (!missing)
            problem = errno == EACCES ? QStringLiteral("permission to read it is denied")
                                      : systemProblem(errno, path);
        return -1;
    }
    // Asks the descriptor, not the path, so the answer is about the file really opened. The same
    // `status` gives readRegularFile its size.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem = notAFileProblem(status.st_mode);
        close(fd);
        return -1;
    }
    // Non-blocking mode was needed for the open alone; later reads should wait for data as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool writeAll(int fd, const QByteArray &content)
{
    qint64 done = 0;
    while (done < content.size()) {
        // write may take less than it is offered: if it takes 4 of 10 bytes, the next round offers
        // the other 6. A call interrupted by a signal is repeated.
        const ssize_t written = write(fd, content.constData() + done, size_t(content.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Where a save through `path` lands: the file itself, or the regular file
// a link leads to. Empty, with the reason, when that is not ours to replace.
QByteArray saveTarget(const QByteArray &path, QString &problem, struct stat &status, bool &exists)
{
    exists = false;
    // lstat looks at a link itself, so a link to nothing is told apart from a path where nothing
    // exists yet.
    if (lstat(path.constData(), &status) != 0) {
        if (errno != ENOENT)
            problem = systemProblem(errno, path);
        // `problem` must be empty on entry, because it decides here between a new file and a
        // refusal.
        return problem.isEmpty() ? path : QByteArray();
    }
    QByteArray target = path;
    if (S_ISLNK(status.st_mode)) {
        // With a null second argument realpath allocates the result, which has to be freed once
        // copied.
        char *resolved = realpath(path.constData(), nullptr);
        if (!resolved) {
            problem = errno == ENOENT ? QStringLiteral("it is a link to something that is not there")
                                      : systemProblem(errno, path);
            return QByteArray();
        }
        target = resolved;
        std::free(resolved);
        // The first `status` described the link; the type check and the permissions to keep need
        // those of the file behind it.
        if (stat(target.constData(), &status) != 0) {
            problem = systemProblem(errno, target);
            return QByteArray();
        }
    }
    if (!S_ISREG(status.st_mode)) {
        problem = target == path ? notAFileProblem(status.st_mode)
                                 : QStringLiteral("it is a link to %1, which is %2, not a file")
                                       .arg(shownBytes(target), kindOf(status.st_mode));
        return QByteArray();
    }
    // rename needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced.
    if (access(target.constData(), W_OK) != 0) {
        problem = errno == EACCES ? QStringLiteral("the file is read-only") : systemProblem(errno, target);
        return QByteArray();
    }
    // From here `status` holds the mode that replaceFileContent copies to the new file.
    exists = true;
    return target;
}

// A new file beside `target`, named as no other; -1 with the reason if
// the folder takes none.
int createBeside(const QByteArray &target, QByteArray &temporary, QString &problem)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Staying in the target's folder keeps both names on one file system, which rename
        // requires.
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // O_EXCL fails if the name is taken, so no existing file is overwritten; the loop then
        // tries another random name. The umask cuts down the 0666.
        const int fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0)
            return fd;
        if (errno == EEXIST)
            continue;
        const QByteArray folder = folderOf(target);
        if (errno == EACCES)
            problem = QStringLiteral("the folder %1 may not be written to").arg(shownBytes(folder));
        else if (errno == ENOENT || errno == ENOTDIR)
            problem = blockedPathProblem(target).isEmpty() ? systemProblem(errno, target)
                                                           : blockedPathProblem(target);
        else
            problem = systemProblem(errno, target);
        return -1;
    }
    problem = QStringLiteral("no new file can be made beside it");
    return -1;
}

} // namespace

std::unique_ptr<QFile> openRegularFile(const QString &path, QString &problem, bool &missing)
{
    // openRegular does not touch `missing` when it refuses something for its type, so it is
    // cleared first.
    missing = false;
    struct stat status = {};
    const int fd = openRegular(bytesOfPath(path), problem, missing, status);
    if (fd < 0)
        return nullptr;
    auto file = std::make_unique<QFile>();
    // AutoCloseHandle makes the QFile the owner of the descriptor, so it must not be closed here.
    file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return file;
}

FileContent readRegularFile(const QString &path, qint64 maxBytes)
{
    FileContent content;
    struct stat status = {};
    const QByteArray bytes = bytesOfPath(path);
    const int fd = openRegular(bytes, content.problem, content.missing, status);
    if (fd < 0)
        return content;
    // It may grow after the look: never more than the limit is read.
    if (status.st_size <= maxBytes) {
        // The extra byte reveals a file that grew past the limit. `maxBytes` must be smaller than
        // the largest int.
        content.bytes.resize(int(maxBytes) + 1);
        qint64 done = 0;
        while (done < content.bytes.size()) {
            const ssize_t got = read(fd, content.bytes.data() + done, size_t(content.bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                content.problem = systemProblem(errno, bytes);
            if (got <= 0)
                break;
            done += got;
        }
        // Must come before the size test below, since the full buffer is itself one byte over the
        // limit. A 10-byte file under a limit of 1024 cuts it from 1025 to 10.
        content.bytes.truncate(int(done));
    }
    close(fd);
    content.tooLarge = status.st_size > maxBytes || content.bytes.size() > maxBytes;
    if (content.tooLarge) {
        content.bytes.clear();
        content.problem = tooLargeProblem(maxBytes);
    }
    return content;
}

QString replaceFileContent(const QString &path, const QByteArray &content)
{
    QString problem;
    struct stat status = {};
    bool exists = false;
    const QByteArray target = saveTarget(bytesOfPath(path), problem, status, exists);
    if (target.isEmpty())
        return problem;
    QByteArray temporary;
    const int fd = createBeside(target, temporary, problem);
    if (fd < 0)
        return problem;
    // Done before the rename, so the new content does not appear under the target's name with
    // other permissions. The mask drops the file type bits: 0100640 becomes 0640.
    if (exists)
        fchmod(fd, status.st_mode & 07777);
    // fsync gets the content onto the disk before the rename; otherwise a crash could leave the
    // name on an incomplete file.
    bool saved = writeAll(fd, content) && fsync(fd) == 0;
    // Kept at once, because the close and unlink below may change errno.
    int error = saved ? 0 : errno;
    // close can report a late write error, so it counts as a failed save, but it does not replace
    // an earlier reason.
    if (close(fd) != 0 && saved) {
        saved = false;
        error = errno;
    }
    // The swap is a single step: whoever opens the target gets the old content or the new, not a
    // mixture.
    if (saved && rename(temporary.constData(), target.constData()) != 0) {
        saved = false;
        error = errno;
    }
    if (saved)
        return QString();
    // The target has not been touched on this path, so just the temporary file needs removing.
    unlink(temporary.constData());
    return systemProblem(error, target);
}

QString makeFolder(const QString &path)
{
    const QByteArray bytes = bytesOfPath(path);
    struct stat status = {};
    if (stat(bytes.constData(), &status) == 0)
        return S_ISDIR(status.st_mode) ? QString() : QStringLiteral("%1 is not a folder").arg(shownBytes(bytes));
    // Parents come first: for a/b/c with none of them there, the calls go to a/b, a and `.`, then
    // a, a/b and a/b/c are made on the way back. The root is left out because it is its own parent
    // and the recursion would not end.
    if (errno == ENOENT && bytes != "/" && !bytes.isEmpty()) {
        const QString above = makeFolder(pathFromBytes(folderOf(bytes)));
        if (!above.isEmpty())
            return above;
    }
    // EEXIST is accepted because another process may have made the folder meanwhile, and for a/b/
    // the call for a/b has already done so.
    if (mkdir(bytes.constData(), 0777) == 0 || errno == EEXIST)
        return QString();
    if (errno == EACCES)
        return QStringLiteral("the folder %1 may not be written to").arg(shownBytes(folderOf(bytes)));
    return QStringLiteral("the folder %1 cannot be made: %2").arg(shownBytes(bytes), systemProblem(errno, bytes));
}

#endif
