#include "release_feed.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

void ReleaseFeed::reset(QJsonObject release, QString releasesDir)
{
    m_release = std::move(release);
    m_dir = std::move(releasesDir);
}

QString ReleaseFeed::installerPath(const QString &fileName) const
{
    // Only names listed in the folder, so no path can step outside it.
    const QStringList names = QDir(m_dir).entryList(QDir::Files);
    return names.contains(fileName) ? QDir(m_dir).filePath(fileName) : QString();
}

QJsonObject ReleaseFeed::feed() const
{
    QJsonObject feed = m_release;
    const QString url = feed.value(QStringLiteral("download_url")).toString();
    const QString path = url.startsWith(QLatin1String("releases/")) ? installerPath(url.mid(9)) : QString();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return feed;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    if (!feed.contains(QStringLiteral("file_size")))
        feed.insert(QStringLiteral("file_size"), file.size());
    if (!feed.contains(QStringLiteral("sha256")))
        feed.insert(QStringLiteral("sha256"), QString::fromLatin1(hash.result().toHex()));
    return feed;
}
