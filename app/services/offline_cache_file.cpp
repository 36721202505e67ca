#include "services/offline_cache_file.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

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
    if (!bytes.startsWith(QByteArrayView(magic, magicSize)))
        return std::nullopt;
    QDataStream stream(bytes);
    useStreamFormat(stream);
    stream.skipRawData(magicSize);
    quint32 count = 0;
    stream >> count;
    Table table;
    // Each pair takes at least 8 bytes, so a bogus count ends at the end of the data.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QByteArray key;
        QByteArray value;
        stream >> key >> value;
        if (stream.status() != QDataStream::Ok || key.isEmpty())
            return std::nullopt;
        table.insert(QString::fromUtf8(key), value);
    }
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return table;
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
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot read the file: ") + file.errorString()};
    if (file.size() > maxFileBytes)
        return {{}, QStringLiteral("the file is too large")};
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes)
        return {{}, QStringLiteral("the file is too large")};
#ifdef Q_OS_UNIX
    if (file.permissions() & groupOrOther)
        file.setPermissions(ownerFile);
#endif
    std::optional<Table> table = decode(bytes);
    if (!table)
        return {{}, QStringLiteral("the file is corrupt")};
    return {std::move(*table), {}};
}

QString OfflineCacheFile::write(const QString &path, const Table &table)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the file: ") + file.errorString();
    // The temporary file gets the final permissions before any byte goes in.
    if (!file.setPermissions(ownerFile)) {
        file.cancelWriting();
        return QStringLiteral("cannot make the file private");
    }
    const QByteArray bytes = encode(table);
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("cannot write the file: ") + error;
    }
    if (!file.commit())
        return QStringLiteral("cannot write the file: ") + file.errorString();
    return {};
}
