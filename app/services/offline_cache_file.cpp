#include "services/offline_cache_file.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace {
// "KOC" and the format version.
constexpr char magic[] = {'K', 'O', 'C', '\x01'};
constexpr int magicSize = sizeof magic;

constexpr QFile::Permissions ownerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions ownerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions groupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

void useStreamFormat(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_6_0);
    stream.setByteOrder(QDataStream::LittleEndian);
}

using Table = OfflineCacheFile::Table;

// The table, or nothing with the reason.
std::optional<Table> decodeTable(const QByteArray &bytes, QString &problem)
{
    if (bytes.size() > OfflineCacheFile::maxFileBytes) {
        problem = QStringLiteral("the file is too large");
        return std::nullopt;
    }
    problem = QStringLiteral("the file is corrupt");
    if (!bytes.startsWith(QByteArrayView(magic, magicSize)))
        return std::nullopt;
    QDataStream stream(bytes);
    useStreamFormat(stream);
    stream.skipRawData(magicSize);
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    if (count > quint32(OfflineCacheFile::maxFileEntries)) {
        problem = QStringLiteral("the file holds more entries than the cache keeps");
        return std::nullopt;
    }
    Table table;
    table.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QByteArray key;
        QByteArray value;
        stream >> key >> value;
        if (stream.status() != QDataStream::Ok || key.isEmpty())
            return std::nullopt;
        if (value.size() > OfflineCacheFile::maxValueBytes) {
            problem = QStringLiteral("the file holds an entry larger than the cache stores");
            return std::nullopt;
        }
        table.insert(QString::fromUtf8(key), value);
    }
    if (!stream.atEnd())
        return std::nullopt;
    problem.clear();
    return table;
}

#ifdef Q_OS_UNIX
// Opens the file at path itself: never through a link, never waiting on a pipe or a device,
// and keeps it only when it is a regular file of this user. missing is set when nothing is
// there.
QString openOwnFile(QFile &file, const QString &path, qint64 &size, bool &missing)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            missing = true;
            return {};
        }
        if (error == ELOOP || error == EMLINK)
            return QStringLiteral("the path is a symbolic link");
        return QStringLiteral("cannot read the file: ") + qt_error_string(error);
    }
    struct stat info {};
    QString problem;
    if (::fstat(fd, &info) != 0)
        problem = QStringLiteral("cannot read the file: ") + qt_error_string(errno);
    else if (!S_ISREG(info.st_mode))
        problem = QStringLiteral("not a regular file");
    else if (info.st_uid != ::geteuid())
        problem = QStringLiteral("the file belongs to another user");
    if (!problem.isEmpty()) {
        ::close(fd);
        return problem;
    }
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    size = info.st_size;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("cannot read the file: ") + file.errorString();
    }
    return {};
}
#else
QString openOwnFile(QFile &file, const QString &path, qint64 &size, bool &missing)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("the path is a symbolic link");
    if (!info.exists()) {
        missing = true;
        return {};
    }
    if (!info.isFile())
        return QStringLiteral("not a regular file");
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the file: ") + file.errorString();
    size = file.size();
    return {};
}
#endif
} // namespace

QByteArray OfflineCacheFile::encode(const Table &table)
{
    // Sorted keys make the same table give the same bytes.
    QStringList keys = table.keys();
    std::sort(keys.begin(), keys.end());

    qsizetype size = magicSize + 4;
    for (const QString &key : keys)
        size += 8 + key.size() * 3 + table.value(key).size();
    QByteArray bytes;
    bytes.reserve(size);
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    useStreamFormat(stream);
    stream.writeRawData(magic, magicSize);
    stream << quint32(keys.size());
    for (const QString &key : keys)
        stream << key.toUtf8() << table.value(key);
    return bytes;
}

std::optional<OfflineCacheFile::Table> OfflineCacheFile::decode(const QByteArray &bytes)
{
    QString problem;
    return decodeTable(bytes, problem);
}

QString OfflineCacheFile::preparePrivateFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("no per-user data folder");
    const QFileInfo info(folder);
    if (!info.exists()) {
        const QString parent = info.absolutePath();
        if (!QDir().mkpath(parent) || !QDir().mkdir(info.absoluteFilePath(), ownerFolder))
            return QStringLiteral("cannot create the folder ") + folder;
        return {};
    }
    if (!info.isDir())
        return QStringLiteral("not a folder: ") + folder;
#ifdef Q_OS_UNIX
    if ((info.permissions() & groupOrOther) && !QFile::setPermissions(folder, ownerFolder))
        return QStringLiteral("cannot make the folder private: ") + folder;
#endif
    return {};
}

OfflineCacheFile::ReadResult OfflineCacheFile::read(const QString &path)
{
    QFile file;
    qint64 size = 0;
    bool missing = false;
    const QString problem = openOwnFile(file, path, size, missing);
    if (missing)
        return {};
    if (!problem.isEmpty())
        return {{}, problem};
    if (size > maxFileBytes)
        return {{}, QStringLiteral("the file is too large")};
    // One byte more than its size shows a file that grew meanwhile.
    const QByteArray bytes = file.read(size + 1);
    if (bytes.size() > size)
        return {{}, QStringLiteral("the file changed while it was read")};
    QString why;
    std::optional<Table> table = decodeTable(bytes, why);
    if (!table)
        return {{}, why};
    return {std::move(*table), {}};
}

QString OfflineCacheFile::write(const QString &path, const Table &table)
{
    const QByteArray bytes = encode(table);
#ifdef Q_OS_UNIX
    // Renamed over the path itself, so a link there is replaced, not followed, and a pipe
    // there is never opened.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return QStringLiteral("cannot write the file: ") + file.errorString();
    // The temporary file gets the final permissions before any byte goes in.
    if (!file.setPermissions(ownerFile))
        return QStringLiteral("cannot make the file private");
    if (file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("cannot write the file: ") + file.errorString();
    if (::fsync(file.handle()) != 0)
        return QStringLiteral("cannot write the file: ") + qt_error_string(errno);
    file.close();
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return QStringLiteral("cannot write the file: ") + qt_error_string(errno);
    file.setAutoRemove(false);
    return {};
#else
    // QSaveFile writes through a link to its target: the link itself goes first.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return QStringLiteral("cannot replace the link at the path");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the file: ") + file.errorString();
    if (!file.setPermissions(ownerFile)) {
        file.cancelWriting();
        return QStringLiteral("cannot make the file private");
    }
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("cannot write the file: ") + error;
    }
    if (!file.commit())
        return QStringLiteral("cannot write the file: ") + file.errorString();
    return {};
#endif
}
