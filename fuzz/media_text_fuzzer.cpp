// Feeds arbitrary bytes through the media decoders of outside input: the emoji-only test and
// emoji resolution of message texts, the GIF service's answer pages, the custom emoji details,
// the presign answer, download names and the badge picture gate.
#include "models/custom_emoji_details.h"
#include "services/badge_image_preprocessor.h"
#include "services/file_download_names.h"
#include "services/file_upload_service.h"
#include "services/klipy_service.h"
#include "services/twemoji_service.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    (void)TwemojiService::getOnlyEmojis(text);
    (void)TwemojiService::shortcodeSlugFor(text);
    (void)TwemojiService::findByName(text);
    (void)TwemojiService::normalizeSearch(text);
    (void)FileDownloadNames::sanitizeFilename(text);
    (void)FileDownloadNames::isCautiousFile(text);
    (void)FileUploadService::mimeTypeForFile(text);
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject()) {
        (void)KlipyService::parseResponse(doc.object(), 1, 24, text.left(16));
        (void)CustomEmojiDetails::fromJson(doc.object());
        (void)FileUploadService::readPresignAnswer(doc.object());
    }
    if (size < 64 * 1024)
        (void)BadgeImagePreprocessor::isAcceptableSvg(bytes);
    return 0;
}
