#include "input_port_qt.h"

#include "channel_contract.h"
#include "dib_bmp.h"
#include "utf_text.h"

#include <QBuffer>
#include <QClipboard>
#include <QDebug>
#include <QImage>
#include <QMimeData>
#include <QUrl>

using namespace HostContract::Input;

namespace {

const QString mimePng = QStringLiteral("image/png");
const QString mimeJpeg = QStringLiteral("image/jpeg");
const QString mimeBmp = QStringLiteral("image/bmp");

std::vector<std::string> localPaths(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    if (urls.size() > HostContract::maxDropPaths)
        return {};
    std::vector<std::string> out;
    for (const QUrl &url : urls) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            out.push_back(url.toLocalFile().toStdString());
    }
    return out;
}

// A block counts only between 1 byte and the cap.
std::optional<ChannelValue::Bytes> block(const QMimeData *mime, const QString &format)
{
    if (!mime->hasFormat(format))
        return std::nullopt;
    const QByteArray data = mime->data(format);
    if (data.isEmpty() || data.size() > HostContract::clipboardByteCap)
        return std::nullopt;
    // A pointer range copies once, without zero-filling the vector first.
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(data.constData());
    return ChannelValue::Bytes(bytes, bytes + data.size());
}

ChannelValue::Map imagePayload(std::string_view format, ChannelValue::Bytes bytes)
{
    // Emplaced, not listed: an initializer list would copy the image once more.
    ChannelValue::Map map{{std::string(keyKind), "image"}, {std::string(keyFormat), format}};
    map.emplace(std::string(keyBytes), std::move(bytes));
    return map;
}

QList<QUrl> fileUrls(const std::vector<std::string> &paths)
{
    QList<QUrl> urls;
    for (const std::string &p : paths)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(p)));
    return urls;
}

} // namespace

InputPortQt::InputPortQt(QClipboard *clipboard) : m_clipboard(clipboard) {}

bool InputPortQt::hasText()
{
    const QMimeData *mime = m_clipboard ? m_clipboard->mimeData() : nullptr;
    return mime && mime->hasText();
}

bool InputPortQt::hasRichContent()
{
    const QMimeData *mime = m_clipboard ? m_clipboard->mimeData() : nullptr;
    if (!mime)
        return false;
    return !localPaths(mime).empty() || mime->hasFormat(mimePng) || mime->hasFormat(mimeJpeg) || mime->hasFormat(mimeBmp)
        || mime->hasImage();
}

std::optional<std::string> InputPortQt::readText()
{
    const QMimeData *mime = m_clipboard ? m_clipboard->mimeData() : nullptr;
    if (!mime || !mime->hasText())
        return std::nullopt;
    return mime->text().toStdString();
}

std::optional<ChannelValue::Map> InputPortQt::readPayload()
{
    const QMimeData *mime = m_clipboard ? m_clipboard->mimeData() : nullptr;
    if (!mime)
        return std::nullopt;
    if (std::vector<std::string> paths = localPaths(mime); !paths.empty()) {
        ChannelValue::List list(paths.begin(), paths.end());
        return ChannelValue::Map{{std::string(keyKind), "files"}, {std::string(keyPaths), std::move(list)}};
    }
    std::optional<std::string> text;
    if (mime->hasText())
        text = mime->text().toStdString();
    const auto textPayload = [&] {
        return ChannelValue::Map{{std::string(keyKind), "text"}, {std::string(keyText), *text}};
    };
    // Text with something visible wins over an image copied with it.
    if (text && UtfText::hasVisibleByte(*text))
        return textPayload();
    if (auto png = block(mime, mimePng))
        return imagePayload("png", std::move(*png));
    if (auto jpg = block(mime, mimeJpeg))
        return imagePayload("jpg", std::move(*jpg));
    if (auto bmp = block(mime, mimeBmp))
        return imagePayload("bmp", std::move(*bmp));
    if (mime->hasImage()) {
        // A decoded image only: sent as PNG, within the same cap as the raw formats.
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        if (!image.isNull() && qint64(image.width()) * image.height() * 4 <= HostContract::clipboardByteCap) {
            QByteArray encoded;
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            if (image.save(&buffer, "PNG") && encoded.size() <= HostContract::clipboardByteCap)
                return imagePayload("png", ChannelValue::Bytes(encoded.begin(), encoded.end()));
        }
    }
    if (text)
        return textPayload();
    return std::nullopt;
}

bool InputPortQt::copyFiles(const std::vector<std::string> &paths)
{
    if (!m_clipboard)
        return false;
    auto *mime = new QMimeData;
    mime->setUrls(fileUrls(paths));
    m_clipboard->setMimeData(mime);
    return true;
}

bool InputPortQt::copyImage(const ChannelValue::Bytes &png, const ChannelValue::Bytes &dib, const std::string &filePath)
{
    if (!m_clipboard)
        return false;
    auto *mime = new QMimeData;
    bool placed = false;
    if (!png.empty()) {
        mime->setData(mimePng, QByteArray(reinterpret_cast<const char *>(png.data()), qsizetype(png.size())));
        placed = true;
    }
    if (!dib.empty()) {
        if (auto bmp = dibToBmpFile(dib.data(), dib.size())) {
            mime->setData(mimeBmp, QByteArray(reinterpret_cast<const char *>(bmp->data()), qsizetype(bmp->size())));
            placed = true;
        }
    }
    if (!filePath.empty()) {
        mime->setUrls(fileUrls({filePath}));
        placed = true;
    }
    if (!placed) {
        delete mime;
        return false;
    }
    m_clipboard->setMimeData(mime);
    return true;
}
