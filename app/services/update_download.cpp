#include "services/update_download.h"

#include "utils/app_clock.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

// GCC 12 destroys some temporaries inside co_await expressions twice: arguments of awaited
// calls are named values here.

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString &stagingOverride()
{
    static QString path;
    return path;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void pruneOldFolders(const QString &root)
{
    const QDateTime now = AppClock::nowUtc();
    const QFileInfoList entries = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        if (entry.lastModified().toUTC().msecsTo(now) > qint64(UpdateDownload::stagingAgeLimitDays) * 24 * 3600 * 1000)
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

// The staging root, created owner-only; empty when it cannot be made private.
QString prepareRoot()
{
    const QString root = UpdateDownload::stagingRoot();
    if (!QDir().mkpath(root))
        return QString();
    QFile::setPermissions(root, ownerOnly);
    return root;
}

struct Fetch {
    std::shared_ptr<QNetworkAccessManager> client;
    QPointer<QNetworkReply> reply;
    bool cancelled = false;
};

} // namespace

bool UpdateDownload::isAcceptedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

bool UpdateDownload::isValidDigest(const QString &sha256)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-fA-F0-9]{64}$"));
    return pattern.match(sha256).hasMatch();
}

QString UpdateDownload::fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

bool UpdateDownload::verify(const QString &path, const QString &sha256)
{
    const QString digest = fileDigest(path);
    return !digest.isEmpty() && isValidDigest(sha256) && digest == sha256.toLower();
}

QString UpdateDownload::stagingRoot()
{
    if (!stagingOverride().isEmpty())
        return stagingOverride();
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates");
}

void UpdateDownload::setStagingRoot(const QString &path)
{
    stagingOverride() = path;
}

QString UpdateDownload::stagingFolderOf(const QString &installerPath)
{
    return QFileInfo(installerPath).absolutePath();
}

bool UpdateDownload::removeStagingFolder(const QString &folder)
{
    if (folder.isEmpty() || QDir(folder).removeRecursively())
        return true;
    qDebug().noquote() << "[Update] Failed to remove staging dir: " + folder;
    return false;
}

QCoro::Task<UpdateDownload::Result> UpdateDownload::fetch(Request request)
{
    const auto fail = [](QString error) { return Result{QString(), std::move(error)}; };
    if (!isAcceptedAddress(request.url) || !isValidDigest(request.sha256) || request.expectedSize <= 0
        || request.expectedSize > maxSize)
        co_return fail(QStringLiteral("Invalid update metadata"));

    const QString root = prepareRoot();
    if (root.isEmpty())
        co_return fail(QStringLiteral("Cannot create the update folder"));
    pruneOldFolders(root);

    // QTemporaryDir makes a new, unpredictable folder with owner-only permissions.
    QTemporaryDir staging(root + QStringLiteral("/update-XXXXXX"));
    if (!staging.isValid())
        co_return fail(QStringLiteral("Cannot create the update folder: ") + staging.errorString());
    staging.setAutoRemove(false);
    const QString folder = staging.path();
    QFile::setPermissions(folder, ownerOnly);
    const QString installerPath = folder + QLatin1Char('/') + installerFileName;

    const auto fetch = std::make_shared<Fetch>();
    fetch->client = std::shared_ptr<QNetworkAccessManager>(new QNetworkAccessManager, [](QNetworkAccessManager *m) { m->deleteLater(); });
    fetch->client->setTransferTimeout(0);
    fetch->client->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    if (request.onCancelReady) {
        request.onCancelReady([fetch] {
            fetch->cancelled = true;
            if (QNetworkReply *reply = fetch->reply)
                QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        });
    }

    QFile file(installerPath);
    const auto cleanUp = [&](QString error) {
        if (file.isOpen())
            file.close();
        QDir(folder).removeRecursively();
        if (QNetworkReply *reply = fetch->reply)
            reply->abort();
        return fail(std::move(error));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        co_return cleanUp(QStringLiteral("Cannot write the update: ") + file.errorString());
    file.setPermissions(ownerOnly);

    AppTimer &timer = AppTimer::current();
    QUrl url = request.url;
    qint64 received = 0;
    int lastPercent = -1;
    for (int attempt = 0; attempt <= maxRedirects; ++attempt) {
        if (fetch->cancelled)
            co_return cleanUp(QStringLiteral("Update cancelled"));
        QNetworkRequest get(url);
        get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = fetch->client->get(get);
        fetch->reply = reply;

        Deferred<bool> finished;
        std::optional<QString> stopped;
        bool isBody = false; // the final 200 answer, whose body is the installer
        AppTimer::Id deadline = 0;
        const auto stop = [&](QString why) {
            if (finished.isResolved() || stopped)
                return;
            stopped = std::move(why);
            reply->abort();
        };
        const auto arm = [&](int ms) {
            if (deadline != 0)
                timer.cancel(deadline);
            deadline = timer.schedule(ms, [&] {
                deadline = 0;
                stop(QStringLiteral("Update download timed out"));
            });
        };
        arm(answerTimeoutMs);
        {
            QObject context;
            QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [&] {
                arm(bodyIdleTimeoutMs);
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                isBody = status == 200;
                if (!isBody)
                    return;
                const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                if (length.isValid() && length.toLongLong() != request.expectedSize)
                    stop(QStringLiteral("Update length mismatch"));
            });
            QObject::connect(reply, &QNetworkReply::readyRead, &context, [&] {
                arm(bodyIdleTimeoutMs);
                if (!isBody) {
                    reply->readAll(); // a redirect's body is discarded
                    return;
                }
                const QByteArray chunk = reply->readAll();
                if (stopped)
                    return;
                received += chunk.size();
                if (received > request.expectedSize) {
                    stop(QStringLiteral("Update too large"));
                    return;
                }
                if (file.write(chunk) != chunk.size()) {
                    stop(QStringLiteral("Cannot write the update: ") + file.errorString());
                    return;
                }
                const int percent = int(received * 100 / request.expectedSize);
                if (percent != lastPercent) {
                    lastPercent = percent;
                    if (request.onProgress)
                        request.onProgress(double(received) / double(request.expectedSize));
                }
            });
            QObject::connect(reply, &QNetworkReply::finished, &context, [&] { finished.resolve(true); });
            co_await finished;
        }
        if (deadline != 0)
            timer.cancel(deadline);
        fetch->reply = nullptr;
        reply->deleteLater();

        if (fetch->cancelled)
            co_return cleanUp(QStringLiteral("Update cancelled"));
        if (stopped)
            co_return cleanUp(*stopped);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError && status == 0)
            co_return cleanUp(QStringLiteral("Update download failed: ") + reply->errorString());

        if (status >= 300 && status < 400 && status != 304) {
            QList<QByteArray> locations;
            for (const auto &[name, value] : reply->rawHeaderPairs()) {
                if (name.compare("location", Qt::CaseInsensitive) == 0)
                    locations.append(value);
            }
            if (locations.size() > 1 || (locations.size() == 1 && locations.first().contains(',')))
                co_return cleanUp(QStringLiteral("More than one value for header location"));
            if (locations.isEmpty() || locations.first().trimmed().isEmpty())
                co_return cleanUp(QStringLiteral("Missing redirect"));
            const QUrl next = url.resolved(QUrl::fromEncoded(locations.first().trimmed()));
            if (!isAcceptedAddress(next))
                co_return cleanUp(QStringLiteral("Insecure update redirect"));
            url = next;
            continue;
        }
        if (status != 200)
            co_return cleanUp(QStringLiteral("Update download failed"));

        if (!file.flush()) {
            co_return cleanUp(QStringLiteral("Cannot write the update: ") + file.errorString());
        }
        file.close();
        if (received != request.expectedSize || !verify(installerPath, request.sha256))
            co_return cleanUp(QStringLiteral("Update integrity check failed"));
        co_return Result{installerPath, QString()};
    }
    co_return cleanUp(QStringLiteral("Update download failed"));
}
