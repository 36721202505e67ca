#include "services/file_download_service.h"

#include "l10n/app_localizations.h"
#include "services/app_image_loader.h"
#include "services/download_shell.h"
#include "services/file_download_names.h"
#include "services/media_preferences.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace {

constexpr QLatin1StringView kDownloadKeyPrefix("downloaded_file_");
constexpr qint64 kDownloadChunkBytes = 256 * 1024;
constexpr qint64 kDownloadReplyBufferBytes = 4 * 1024 * 1024;

bool downloadHasControlCharacters(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// Downloads share connections, never cookies: one download's answer must not change what the
// next one sends.
class DownloadCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

} // namespace

void DownloadProgressNotifier::set(const FileDownloadProgress &value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit changed();
}

FileDownloadService &FileDownloadService::instance()
{
    static FileDownloadService *service = new FileDownloadService();
    return *service;
}

bool FileDownloadService::isDownloadableUrl(const QString &url)
{
    const QString t = url.trimmed();
    if (t.isEmpty() || downloadHasControlCharacters(t))
        return false;
    const QUrl parsed(t, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !parsed.host().trimmed().isEmpty();
}

bool FileDownloadService::isWholeFileRange(const QByteArray &contentRange, qint64 contentLength)
{
    static const QRegularExpression range(QStringLiteral("^bytes 0-(\\d+)/(\\d+)$"));
    const auto m = range.match(QString::fromLatin1(contentRange.trimmed()));
    if (!m.hasMatch())
        return false;
    const qint64 last = m.captured(1).toLongLong();
    const qint64 total = m.captured(2).toLongLong();
    return last + 1 == total && (contentLength < 0 || contentLength == total);
}

void FileDownloadService::setDownloadsDirectoryOverride(const QString &directory)
{
    m_directoryOverride = directory;
    m_downloadsDirectory.clear();
}

void FileDownloadService::resetForTests()
{
    for (auto *notifier : std::as_const(m_notifiers))
        notifier->deleteLater();
    m_notifiers.clear();
    m_activeRequests.clear();
    m_savedPaths.clear();
    m_savedSizes.clear();
    m_running.clear();
    m_reservedNames.clear();
    m_downloadsDirectory.clear();
    m_initialized = false;
}

QString FileDownloadService::getAppDownloadsDirectory()
{
    if (!m_downloadsDirectory.isEmpty())
        return m_downloadsDirectory;
    QString base = m_directoryOverride;
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        if (base.isEmpty())
            base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        base = QDir(base).filePath(QStringLiteral("Korvel"));
    }
    QDir().mkpath(base);
    m_downloadsDirectory = QDir(base).absolutePath();
    return m_downloadsDirectory;
}

QString FileDownloadService::sizeKey(const QString &key)
{
    return QStringLiteral("download_size_") + key.mid(kDownloadKeyPrefix.size());
}

void FileDownloadService::performWarmup()
{
    getAppDownloadsDirectory();
    MediaPreferences &preferences = MediaPreferences::current();
    for (const QString &key : preferences.keys()) {
        if (!key.startsWith(kDownloadKeyPrefix))
            continue;
        const QString path = preferences.value(key).value_or(QString());
        bool sized = false;
        const qint64 size = preferences.value(sizeKey(key)).value_or(QString()).toLongLong(&sized);
        if (path.isEmpty() || !sized) {
            preferences.remove(key); // written before sizes were kept: not provably ours
            preferences.remove(sizeKey(key));
            continue;
        }
        m_savedPaths.insert(key, path);
        m_savedSizes.insert(key, size);
    }
    m_initialized = true;
}

std::optional<QString> FileDownloadService::checkedSavedPath(const QString &key)
{
    const auto it = m_savedPaths.constFind(key);
    if (it == m_savedPaths.constEnd())
        return std::nullopt;
    const QString path = it.value();
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink() && info.size() > 0 && info.size() == m_savedSizes.value(key, -1)
        && FileDownloadNames::isInsideFolder(path, getAppDownloadsDirectory()))
        return path;
    m_savedPaths.remove(key);
    m_savedSizes.remove(key);
    MediaPreferences::current().remove(key);
    MediaPreferences::current().remove(sizeKey(key));
    return std::nullopt;
}

QCoro::Task<void> FileDownloadService::ensureInitialized()
{
    if (!m_initialized)
        performWarmup();
    co_return;
}

std::optional<QString> FileDownloadService::lookupFastDownloadedPath(const QString &, const QString &, const QString &key)
{
    return checkedSavedPath(key);
}

DownloadProgressNotifier *FileDownloadService::getProgressNotifier(const QString &url, const QString &fileName)
{
    const QString key = FileDownloadNames::settingsKey(url);
    if (auto *notifier = m_notifiers.value(key))
        return notifier;
    auto *notifier = new DownloadProgressNotifier();
    notifier->setParent(this);
    m_notifiers.insert(key, notifier);
    if (!m_initialized)
        performWarmup();
    if (const auto path = lookupFastDownloadedPath(url, fileName, key))
        notifier->set(FileDownloadProgress::downloaded(QFileInfo(*path).size(), *path));
    return notifier;
}

std::optional<QString> FileDownloadService::getDownloadedPath(const QString &url, const QString &)
{
    if (!m_initialized)
        performWarmup();
    return checkedSavedPath(FileDownloadNames::settingsKey(url));
}

QNetworkAccessManager *FileDownloadService::sharedNetwork()
{
    // Made once, in the service's thread: a manager serves only the thread it lives in.
    if (QThread::currentThread() != thread())
        return nullptr;
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        m_network->setCookieJar(new DownloadCookieJar(m_network));
    }
    return m_network;
}

void FileDownloadService::remember(const QString &, const QString &key, const QString &path, qint64 size)
{
    MediaPreferences::current().setValue(key, path);
    MediaPreferences::current().setValue(sizeKey(key), QString::number(size));
    m_savedPaths.insert(key, path);
    m_savedSizes.insert(key, size);
}

QString FileDownloadService::reserveTargetName(const QString &directory, const QString &fileName, const QString &url)
{
    const QDir dir(directory);
    const auto taken = [&](const QString &name) {
        return m_reservedNames.contains(dir.filePath(name)) || QFileInfo::exists(dir.filePath(name))
            || QFileInfo::exists(dir.filePath(name + QStringLiteral(".part")));
    };
    const QString plain = FileDownloadNames::sanitizeFilename(fileName);
    QString name = plain;
    if (taken(name)) {
        const QString hashed = FileDownloadNames::disambiguatedFilename(plain, FileDownloadNames::shortUrlHash(url));
        name = hashed;
        for (int counter = 2; taken(name); ++counter)
            name = FileDownloadNames::numberedFilename(hashed, counter);
    }
    QString path = dir.filePath(name);
    if (!FileDownloadNames::isInsideFolder(path, directory))
        path = dir.filePath(QStringLiteral("file_") + FileDownloadNames::shortUrlHash(url));
    m_reservedNames.insert(path);
    return path;
}

void FileDownloadService::cancelDownload(const QString &url)
{
    const QString key = FileDownloadNames::settingsKey(url);
    if (QPointer<QNetworkReply> reply = m_activeRequests.take(key); reply)
        reply->abort();
    if (auto *notifier = m_notifiers.value(key))
        notifier->set({});
}

void FileDownloadService::deleteDownloadedFile(const QString &url, const QString &path)
{
    const QString key = FileDownloadNames::settingsKey(url);
    // Only the file this service wrote for the address goes; any other path is left alone.
    if (checkedSavedPath(key) == path)
        QFile::remove(path);
    MediaPreferences::current().remove(key);
    MediaPreferences::current().remove(sizeKey(key));
    m_savedPaths.remove(key);
    m_savedSizes.remove(key);
    if (auto *notifier = m_notifiers.value(key))
        notifier->set({});
}

QCoro::Task<std::optional<QString>> FileDownloadService::downloadFile(QString fileName, QString url, std::optional<qint64> expectedSize)
{
    const QString key = FileDownloadNames::settingsKey(url);
    DownloadProgressNotifier *notifier = getProgressNotifier(url, fileName);
    if (const auto path = getDownloadedPath(url, fileName)) {
        notifier->set(FileDownloadProgress::downloaded(QFileInfo(*path).size(), *path));
        co_return path;
    }
    // A picture already shown in the app is copied from the image cache: no request.
    if (notifier->value().status != DownloadStatus::downloading && isDownloadableUrl(url)) {
        const QFileInfo cached(AppImageLoader::cacheFileFor(url));
        if (cached.isFile() && cached.size() > 0) {
            const QString target = reserveTargetName(getAppDownloadsDirectory(), fileName, url);
            const bool copied = QFile::copy(cached.absoluteFilePath(), target);
            m_reservedNames.remove(target);
            if (copied) {
                QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
                remember(url, key, target, cached.size());
                notifier->set(FileDownloadProgress::downloaded(cached.size(), target));
                co_return target;
            }
        }
    }
    if (notifier->value().status == DownloadStatus::downloading) {
        // Join the running transfer: copy, play or save act when it ends.
        if (const auto running = m_running.constFind(key); running != m_running.constEnd()) {
            const Deferred<std::optional<QString>> joined = running.value();
            co_return co_await joined;
        }
        co_return std::nullopt;
    }
    notifier->set({DownloadStatus::downloading, 0.0, 0, 0, std::nullopt, std::nullopt});
    const Deferred<std::optional<QString>> outcome;
    m_running.insert(key, outcome);
    // Every way out hands the result to the joined callers.
    const auto finish = [this, key, outcome](std::optional<QString> path) {
        if (m_running.value(key) == outcome)
            m_running.remove(key);
        outcome.resolve(path);
        return path;
    };
    if (!isDownloadableUrl(url)) {
        notifier->set(FileDownloadProgress::failed(QStringLiteral("Unsupported download URL scheme")));
        co_return finish(std::nullopt);
    }

    const QString target = reserveTargetName(getAppDownloadsDirectory(), fileName, url);
    const QString working = target + QStringLiteral(".part");
    QFile file(working);
    QString error;
    qint64 received = 0;
    qint64 total = 0;
    bool cancelled = false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        error = QStringLiteral("Cannot write the file: ") + file.errorString();
    } else {
        // The service's manager keeps connections open between downloads; a download started on
        // another thread gets a manager of its own, freed later like the reply: cancelDownload
        // aborts from outside, and the abort resumes this coroutine synchronously while the reply
        // is still on the stack.
        QNetworkAccessManager *manager = sharedNetwork();
        QNetworkAccessManager *ownManager = manager ? nullptr : new QNetworkAccessManager();
        if (ownManager) {
            ownManager->setCookieJar(new DownloadCookieJar(ownManager));
            manager = ownManager;
        }
        QNetworkRequest request(QUrl(url.trimmed(), QUrl::StrictMode));
        request.setTransferTimeout(connectTimeoutMs);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = manager->get(request);
        reply->setReadBufferSize(kDownloadReplyBufferBytes);
        m_activeRequests.insert(key, reply);
        Deferred<bool> finished;
        bool headChecked = false;
        bool writeFailed = false;
        qint64 declared = -1;
        qint64 lastPublishedMs = 0;
        double lastPublished = -1;
        QElapsedTimer clock;
        clock.start();
        const auto publish = [&] {
            const double fraction = total > 0 ? std::clamp(double(received) / double(total), 0.0, 1.0) : 0.5;
            const qint64 now = clock.elapsed();
            if (lastPublished >= 0 && fraction - lastPublished < 0.01 && now - lastPublishedMs < progressIntervalMs)
                return;
            lastPublished = fraction;
            lastPublishedMs = now;
            notifier->set({DownloadStatus::downloading, fraction, received, total, std::nullopt, std::nullopt});
        };
        // The body goes from the reply to the file through one reused chunk: a reply buffer that
        // grows without bound (a busy UI thread) and a fresh array per read cost more than the copy.
        QByteArray chunk(kDownloadChunkBytes, Qt::Uninitialized);
        const auto moveBody = [&] {
            for (qint64 n; (n = reply->read(chunk.data(), chunk.size())) > 0;) {
                if (file.write(chunk.constData(), n) != n) {
                    writeFailed = true;
                    error = QStringLiteral("Cannot write the file: ") + file.errorString();
                    return false;
                }
                received += n;
            }
            return true;
        };
        {
            QObject context;
            QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [&] {
                if (headChecked)
                    return;
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (status == 0 || (status >= 300 && status < 400))
                    return; // a redirect's head: the next one counts
                headChecked = true;
                declared = reply->header(QNetworkRequest::ContentLengthHeader).isValid()
                    ? reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                    : -1;
                if (status != 200 && !(status == 206 && isWholeFileRange(reply->rawHeader("Content-Range"), declared))) {
                    error = status == 206 ? QStringLiteral("Partial answer does not cover the file") : QStringLiteral("HTTP %1").arg(status);
                    reply->abort();
                    return;
                }
                total = declared >= 1 ? declared : expectedSize.value_or(0);
            });
            QObject::connect(reply, &QNetworkReply::readyRead, &context, [&] {
                if (!headChecked || !error.isEmpty())
                    return;
                if (!moveBody()) {
                    reply->abort();
                    return;
                }
                publish();
            });
            QObject::connect(reply, &QNetworkReply::finished, &context, [&] { finished.resolve(true); });
            co_await finished;
        }
        if (m_activeRequests.value(key) == reply)
            m_activeRequests.remove(key);
        else
            cancelled = true; // cancelDownload took it
        if (error.isEmpty() && !cancelled) {
            if (reply->error() != QNetworkReply::NoError)
                error = QStringLiteral("Network error %1").arg(int(reply->error()));
            else if (!headChecked)
                error = QStringLiteral("No answer");
            else {
                moveBody();
                if (error.isEmpty() && declared >= 0 && received != declared)
                    error = QStringLiteral("Incomplete download: %1 of %2 bytes").arg(received).arg(declared);
            }
        }
        Q_UNUSED(writeFailed)
        reply->deleteLater();
        if (ownManager)
            ownManager->deleteLater();
        if (!file.flush() && error.isEmpty())
            error = QStringLiteral("Cannot write the file: ") + file.errorString();
        file.close();
    }

    QString finalPath;
    if (error.isEmpty() && !cancelled) {
        // A file that appeared at the target meanwhile is kept: this one takes a fresh name.
        finalPath = target;
        for (int counter = 2; QFileInfo::exists(finalPath); ++counter)
            finalPath = QDir(QFileInfo(target).absolutePath()).filePath(FileDownloadNames::numberedFilename(QFileInfo(target).fileName(), counter));
        if (!QFile::rename(working, finalPath))
            error = QStringLiteral("Cannot move the file into place");
        else
            QFile::setPermissions(finalPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    m_reservedNames.remove(target);
    if (!error.isEmpty() || cancelled) {
        QFile::remove(working);
        if (cancelled)
            co_return finish(std::nullopt); // cancelDownload already reset the notifier
        notifier->set(FileDownloadProgress::failed(error));
        co_return finish(std::nullopt);
    }
    remember(url, key, finalPath, received);
    notifier->set(FileDownloadProgress::downloaded(received, finalPath));
    co_return finish(finalPath);
}

QCoro::Task<OpenResult> FileDownloadService::openFile(QString path, QString fileName, std::function<QCoro::Task<bool>()> confirmCautious)
{
    const AppLocalizations l10n = AppLocalizations::current();
    if (!QFileInfo(path).isFile())
        co_return OpenResult{l10n.fileMissing()};
    if (FileDownloadNames::isCautiousLocalFile(path) || FileDownloadNames::isCautiousFile(fileName)) {
        if (!confirmCautious)
            co_return OpenResult{l10n.downloadCanceled()};
        const bool confirmed = co_await confirmCautious();
        if (!confirmed)
            co_return OpenResult{l10n.downloadCanceled()};
    }
    DownloadShell &shell = DownloadShell::current();
    if (path.toLower().endsWith(QLatin1String(".apk"))) {
        shell.openWith(path);
        co_return OpenResult{l10n.apkWindowsNotice()};
    }
    if (shell.open(path))
        co_return OpenResult{l10n.fileOpened()};
    if (shell.openWith(path))
        co_return OpenResult{l10n.openWithOpened()};
    co_return OpenResult{l10n.noAppToOpenFile()};
}

void FileDownloadService::showInExplorer(const QString &path)
{
    DownloadShell::current().reveal(path);
}

QCoro::Task<std::optional<ShareResult>> FileDownloadService::shareFile(QString path, QString fileName)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        co_return std::nullopt;
    const QString subject = fileName.isEmpty() ? QFileInfo(path).fileName() : fileName;
    const std::optional<QString> noText;
    const QStringList files{path};
    const ShareResult result = co_await shareWithContext(subject, noText, files);
    co_return std::optional<ShareResult>(result);
}
