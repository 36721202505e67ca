#include "services/app_clipboard.h"

#include "services/input_channel.h"
#include "utils/app_clock.h"
#include "utils/app_timer.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QtConcurrent>
#include <QtEndian>

#include <array>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 kStaleAfterSeconds = 43200;
constexpr std::array<int, 4> kTextWaitsMs = {0, 15, 30, 50};
constexpr std::array<int, 4> kPayloadWaitsMs = {0, 15, 35, 60};

QString &stagingBaseOverride()
{
    static QString base;
    return base;
}

QFuture<void> &lastPruneFuture()
{
    static QFuture<void> future;
    return future;
}

std::optional<QString> toolkitClipboardText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return std::nullopt;
    const QMimeData *mime = clipboard->mimeData();
    if (!mime || !mime->hasText())
        return std::nullopt;
    return clipboard->text();
}

std::optional<bool> toolkitClipboardHasText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return std::nullopt;
    const QMimeData *mime = clipboard->mimeData();
    return mime && mime->hasText();
}

QCoro::Task<void> clipboardWait(int ms)
{
    if (ms > 0)
        co_await AppTimer::current().wait(ms);
}

void clipboardLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[AppClipboard] ") + line;
}

// Writes a new file (never an existing one, never through a link) and flushes it to disk.
std::optional<QString> writeNewStagedFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    for (int attempt = 0; attempt < 20; ++attempt) {
        QString candidate = name;
        if (attempt > 0)
            candidate = name.left(dot) + QStringLiteral("_%1").arg(attempt) + name.mid(dot);
        const QString path = folder + QLatin1Char('/') + candidate;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
                continue;
            return std::nullopt;
        }
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            file.close();
            file.remove();
            return std::nullopt;
        }
#ifdef Q_OS_UNIX
        ::fsync(file.handle());
#endif
        file.close();
        return path;
    }
    return std::nullopt;
}

struct ImageEncodingsForClipboard {
    QByteArray png;
    QByteArray dib;
};

std::optional<ImageEncodingsForClipboard> encodePngAndDib(const QByteArray &bytes)
{
    QImage image;
    if (!image.loadFromData(bytes) || image.isNull())
        return std::nullopt;
    ImageEncodingsForClipboard out;
    QBuffer buffer(&out.png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    out.dib = AppClipboard::encodeDib(image);
    return out;
}

QCoro::Task<std::optional<QString>> materializeClipboardImage(QByteArray bytes, QString format)
{
    if (format == QLatin1String("bmp")) {
        QFuture<std::optional<QByteArray>> work = QtConcurrent::run([bytes] { return AppClipboard::convertBmpBytesToPng(bytes); });
        const std::optional<QByteArray> png = co_await work;
        if (!png || png->isEmpty())
            co_return std::nullopt;
        std::optional<QString> staged = co_await AppClipboard::stageTempMediaBytes(*png, QStringLiteral("png"), QStringLiteral("screenshot"));
        co_return staged;
    }
    const bool jpeg = format == QLatin1String("jpg") || format == QLatin1String("jpeg");
    const QString extension = jpeg ? QStringLiteral("jpg") : QStringLiteral("png");
    std::optional<QString> staged = co_await AppClipboard::stageTempMediaBytes(bytes, extension, QStringLiteral("screenshot"));
    co_return staged;
}

// One attempt at reading the host's rich payload; none when it yielded nothing usable.
QCoro::Task<std::optional<ClipboardRichPayload>> readPayloadOnce()
{
    const MethodResult result = co_await InputChannel::call(QStringLiteral("readClipboardPayload"));
    if (!result.isSuccess() || result.value().typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    const QVariantMap map = result.value().toMap();
    const QString kind = map.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("files")) {
        const QVariantList paths = map.value(QStringLiteral("paths")).toList();
        QStringList files;
        for (const QVariant &entry : paths) {
            const QString path = entry.toString();
            if (!path.isEmpty())
                files.append(path);
        }
        if (files.isEmpty())
            co_return std::nullopt;
        co_return ClipboardRichPayload{files, std::nullopt, false};
    }
    if (kind == QLatin1String("image")) {
        const QByteArray bytes = map.value(QStringLiteral("bytes")).toByteArray();
        if (bytes.isEmpty())
            co_return std::nullopt;
        const QVariant formatValue = map.value(QStringLiteral("format"));
        const QString format = formatValue.isNull() ? QStringLiteral("png") : formatValue.toString().toLower();
        const std::optional<QString> file = co_await materializeClipboardImage(bytes, format);
        if (!file)
            co_return std::nullopt;
        co_return ClipboardRichPayload{{*file}, std::nullopt, true};
    }
    if (kind == QLatin1String("text") && map.contains(QStringLiteral("text")))
        co_return ClipboardRichPayload{{}, AppClipboard::normalizeLineEndings(map.value(QStringLiteral("text")).toString()), false};
    co_return std::nullopt;
}

} // namespace

QString AppClipboard::normalizeLineEndings(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QCoro::Task<bool> AppClipboard::hasPlainText()
{
    const MethodResult result = co_await InputChannel::call(QStringLiteral("hasClipboardText"));
    if (result.isSuccess() && !result.value().isNull())
        co_return result.value().toBool();
    co_return toolkitClipboardHasText().value_or(false);
}

QCoro::Task<std::optional<QString>> AppClipboard::readPlainText()
{
    if (const std::optional<QString> text = toolkitClipboardText())
        co_return normalizeLineEndings(*text);
    const bool has = co_await hasPlainText();
    if (!has)
        co_return std::nullopt;
    for (const int wait : kTextWaitsMs) {
        co_await clipboardWait(wait);
        const MethodResult result = co_await InputChannel::call(QStringLiteral("readClipboardText"));
        if (result.isSuccess() && !result.value().isNull())
            co_return normalizeLineEndings(result.value().toString());
        if (const std::optional<QString> text = toolkitClipboardText())
            co_return normalizeLineEndings(*text);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> AppClipboard::hasRichContent()
{
    const MethodResult result = co_await InputChannel::call(QStringLiteral("hasClipboardRichContent"));
    co_return result.isSuccess() && result.value().toBool();
}

QCoro::Task<ClipboardRichPayload> AppClipboard::readRichPayload()
{
    for (const int wait : kPayloadWaitsMs) {
        co_await clipboardWait(wait);
        std::optional<ClipboardRichPayload> payload;
        try {
            payload = co_await readPayloadOnce();
        } catch (...) {
            clipboardLog(QStringLiteral("readRichPayload attempt failed"));
        }
        if (payload)
            co_return *payload;
        if (co_await hasRichContent())
            continue;
        if (co_await hasPlainText())
            continue;
        break;
    }
    std::optional<QString> text = co_await readPlainText();
    co_return ClipboardRichPayload{{}, text, false};
}

QString AppClipboard::stagingFolderPath()
{
    QString base = stagingBaseOverride();
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (base.isEmpty())
            base = QDir::tempPath();
    }
    return QDir(base).filePath(QStringLiteral("korvel_clipboard"));
}

void AppClipboard::setStagingBaseForTest(const QString &base)
{
    stagingBaseOverride() = base;
}

std::optional<QString> AppClipboard::ensureStagingFolder()
{
    const QString folder = stagingFolderPath();
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        // The base may be missing (a fresh temporary folder): make the parents, then ours.
        QDir().mkpath(QFileInfo(folder).path());
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return std::nullopt;
    }
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        clipboardLog(QStringLiteral("staging folder refused: not a directory of this user"));
        return std::nullopt;
    }
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return std::nullopt;
#else
    if (QFileInfo(folder).isSymLink() || !QDir().mkpath(folder))
        return std::nullopt;
#endif
    return folder;
}

QString AppClipboard::stagedFileName(const QString &prefix, const QString &extension, const QDateTime &local)
{
    return prefix + QLatin1Char('_') + QString::number(local.date().year())
        + local.toString(QStringLiteral("MMdd_HHmmss_zzz")) + QLatin1Char('.') + extension;
}

void AppClipboard::pruneStaleTempFiles(const QString &folder, const QDateTime &start)
{
    try {
        const QDateTime limit = start.addSecs(-kStaleAfterSeconds);
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden | QDir::System);
        for (const QFileInfo &entry : entries) {
            if (entry.isSymLink() || !entry.isFile())
                continue;
            if (entry.lastModified() < limit)
                QFile::remove(entry.absoluteFilePath());
        }
    } catch (...) {
    }
}

QFuture<void> AppClipboard::lastPrune()
{
    return lastPruneFuture();
}

QCoro::Task<std::optional<QString>> AppClipboard::stageTempMediaBytes(QByteArray bytes, QString extension, QString prefix)
{
    try {
        const std::optional<QString> folder = ensureStagingFolder();
        if (!folder)
            co_return std::nullopt;
        const QDateTime now = AppClock::nowUtc();
        const QString pruneFolder = *folder;
        lastPruneFuture() = QtConcurrent::run([pruneFolder, now] { pruneStaleTempFiles(pruneFolder, now); });

        QString ext = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
        ext = ext.toLower();
        if (ext.isEmpty())
            ext = QStringLiteral("png");
        const QString name = stagedFileName(prefix, ext, AppClock::toLocal(now));
        const QString target = *folder;
        QFuture<std::optional<QString>> work = QtConcurrent::run([target, name, bytes] { return writeNewStagedFile(target, name, bytes); });
        std::optional<QString> written = co_await work;
        if (!written)
            clipboardLog(QStringLiteral("staging failed"));
        co_return written;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> AppClipboard::copyFiles(QStringList paths)
{
    if (paths.isEmpty())
        co_return false;
    QStringList kept;
    for (const QString &path : std::as_const(paths)) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            kept.append(path);
    }
    if (kept.isEmpty())
        co_return false;
    const QVariantMap arguments{{QStringLiteral("paths"), kept}};
    const MethodResult result = co_await InputChannel::call(QStringLiteral("copyFilesToClipboard"), arguments);
    co_return result.isSuccess() && result.value().toBool();
}

QCoro::Task<bool> AppClipboard::copyImage(QString path)
{
    if (path.isEmpty())
        co_return false;
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() == 0 || !file.open(QIODevice::ReadOnly))
        co_return false;
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        co_return false;
    QFuture<std::optional<ImageEncodingsForClipboard>> work = QtConcurrent::run([bytes] { return encodePngAndDib(bytes); });
    const std::optional<ImageEncodingsForClipboard> encoded = co_await work;
    if (!encoded)
        co_return false;
    const QVariantMap arguments{{QStringLiteral("pngBytes"), encoded->png},
                                {QStringLiteral("dibBytes"), encoded->dib},
                                {QStringLiteral("filePath"), path}};
    const MethodResult result = co_await InputChannel::call(QStringLiteral("copyImageToClipboard"), arguments);
    co_return result.isSuccess() && result.value().toBool();
}

std::optional<QByteArray> AppClipboard::convertBmpBytesToPng(const QByteArray &bytes)
{
    QImage image;
    if (!image.loadFromData(bytes, "BMP") || image.isNull())
        return std::nullopt;
    if (image.hasAlphaChannel()) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        bool allTransparent = true;
        for (int y = 0; y < image.height() && allTransparent; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(row[x]) != 0) {
                    allTransparent = false;
                    break;
                }
            }
        }
        if (allTransparent) {
            for (int y = 0; y < image.height(); ++y) {
                auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    row[x] = row[x] | 0xff000000u;
            }
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return png;
}

QByteArray AppClipboard::encodeDib(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    QByteArray out(40 + qsizetype(width) * height * 4, '\0');
    auto *data = reinterpret_cast<uchar *>(out.data());
    qToLittleEndian<quint32>(40, data);
    qToLittleEndian<qint32>(width, data + 4);
    qToLittleEndian<qint32>(height, data + 8);
    qToLittleEndian<quint16>(1, data + 12);
    qToLittleEndian<quint16>(32, data + 14);
    qToLittleEndian<quint32>(0, data + 16);
    qToLittleEndian<quint32>(quint32(width) * quint32(height) * 4, data + 20);
    uchar *pixel = data + 40;
    for (int y = height - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            *pixel++ = uchar(qBlue(row[x]));
            *pixel++ = uchar(qGreen(row[x]));
            *pixel++ = uchar(qRed(row[x]));
            *pixel++ = uchar(qAlpha(row[x]));
        }
    }
    return out;
}
