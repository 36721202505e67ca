#include "services/file_download_names.h"

#include "utils/app_clock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

QString downloadNamesStripDotsAndSpace(QString name)
{
    static const QRegularExpression edges(QStringLiteral("^[.\\s]+|[.\\s]+$"));
    return name.remove(edges);
}

} // namespace

QString FileDownloadNames::addressWithoutQuery(const QString &url)
{
    const qsizetype q = url.indexOf(u'?');
    return q < 0 ? url : url.left(q);
}

QString FileDownloadNames::cacheKey(const QString &url)
{
    return QStringLiteral("downloaded_file_") + addressWithoutQuery(url);
}

QString FileDownloadNames::settingsKey(const QString &url)
{
    return QStringLiteral("downloaded_file_")
        + QString::fromLatin1(addressWithoutQuery(url).toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString FileDownloadNames::shortUrlHash(const QString &url)
{
    static QHash<QString, QString> cache;
    const QString key = addressWithoutQuery(url);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return it.value();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    if (cache.size() >= hashCacheLimit)
        cache.clear();
    cache.insert(key, hash);
    return hash;
}

QString FileDownloadNames::sanitizeFilename(const QString &name)
{
    static const QRegularExpression unsafe(
        QStringLiteral("[\\\\/:*?\"<>|\\x{00}-\\x{1F}\\x{7F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out = name;
    out.replace(unsafe, QStringLiteral("_"));
    out.replace(QStringLiteral(".."), QStringLiteral("_"));
    out = downloadNamesStripDotsAndSpace(out);
    if (reserved.match(out).hasMatch())
        out.prepend(u'_');
    if (out.size() > maxNameLength) {
        const qsizetype dot = out.lastIndexOf(u'.');
        if (dot >= 1 && out.size() - dot <= maxExtensionLength) {
            const QString extension = out.mid(dot);
            out = out.left(maxNameLength - extension.size()) + extension;
        } else {
            out = out.left(maxNameLength);
        }
        out = downloadNamesStripDotsAndSpace(out);
    }
    if (out.isEmpty())
        out = QStringLiteral("file_") + QString::number(AppClock::nowMs());
    return out;
}

QString FileDownloadNames::disambiguatedFilename(const QString &name, const QString &hash)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 1 && dot < name.size() - 1)
        return name.left(dot) + u'_' + hash + name.mid(dot);
    return name + u'_' + hash;
}

QString FileDownloadNames::numberedFilename(const QString &name, int counter)
{
    const QString suffix = QStringLiteral(" (%1)").arg(counter);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 1 && dot < name.size() - 1)
        return name.left(dot) + suffix + name.mid(dot);
    return name + suffix;
}

bool FileDownloadNames::isCautiousFile(const QString &nameOrPath)
{
    static const QSet<QString> cautious = {
        // Windows and cross-platform runnable or installable types
        QStringLiteral("exe"), QStringLiteral("msi"), QStringLiteral("msp"), QStringLiteral("msix"),
        QStringLiteral("msixbundle"), QStringLiteral("appx"), QStringLiteral("appxbundle"), QStringLiteral("bat"),
        QStringLiteral("cmd"), QStringLiteral("ps1"), QStringLiteral("psm1"), QStringLiteral("vbs"),
        QStringLiteral("vbe"), QStringLiteral("js"), QStringLiteral("jse"), QStringLiteral("wsf"),
        QStringLiteral("wsh"), QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("reg"),
        QStringLiteral("com"), QStringLiteral("hta"), QStringLiteral("cpl"), QStringLiteral("msc"),
        QStringLiteral("jar"), QStringLiteral("apk"), QStringLiteral("lnk"), QStringLiteral("url"),
        QStringLiteral("scf"), QStringLiteral("chm"), QStringLiteral("inf"), QStringLiteral("iso"),
        QStringLiteral("img"), QStringLiteral("vhd"), QStringLiteral("vhdx"), QStringLiteral("dll"),
        QStringLiteral("sys"), QStringLiteral("ocx"), QStringLiteral("py"), QStringLiteral("pyw"),
        QStringLiteral("rb"), QStringLiteral("pl"),
        // this platform's own
        QStringLiteral("sh"), QStringLiteral("desktop"), QStringLiteral("appimage"), QStringLiteral("run"),
        QStringLiteral("bin")};
    static const QRegularExpression trailing(QStringLiteral("[.\\s]+$"));
    QString text = nameOrPath;
    if (const qsizetype q = text.indexOf(u'?'); q >= 0)
        text.truncate(q);
    if (const qsizetype h = text.indexOf(u'#'); h >= 0)
        text.truncate(h);
    text.remove(trailing);
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    return cautious.contains(text.mid(dot + 1).toLower().trimmed());
}

bool FileDownloadNames::isCautiousLocalFile(const QString &path)
{
    if (isCautiousFile(path))
        return true;
    const QFileInfo info(path);
    return info.isFile() && (info.permissions() & (QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther));
}

bool FileDownloadNames::isInsideFolder(const QString &path, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo info(QDir::cleanPath(QDir(folder).absoluteFilePath(path)));
    // The file itself may not exist yet: its folder must, and must be the root.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (parent != root)
        return false;
    return !info.exists() || info.canonicalFilePath() == QDir(root).filePath(info.fileName());
}
