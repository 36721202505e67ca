#include "models/klipy_gif.h"

#include "models/json_read.h"

#include <QHash>
#include <QUrl>
#include <array>
#include <deque>

namespace {

constexpr qsizetype kBlurCacheLimit = 256;

// A JSON number's integer part, else the value's text read as a decimal integer; none on failure.
std::optional<qint64> integerOrText(const QJsonValue &value)
{
    if (value.isDouble())
        return JsonRead::int64(value);
    const std::optional<QString> text = JsonRead::anyAsText(value);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 n = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

qint64 positiveOrZero(const QJsonValue &value)
{
    const qint64 n = integerOrText(value).value_or(0);
    return n >= 1 ? n : 0;
}

bool isSafeHttpsUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1StringView("https") && !url.host().isEmpty()
        && url.userInfo().isEmpty();
}

struct RenditionKey {
    QLatin1StringView size;
    QLatin1StringView format;
};

// The first acceptable rendition of `order` in "file"; an empty object when none is.
template <std::size_t N>
QJsonObject firstRendition(const QJsonObject &file, const std::array<RenditionKey, N> &order)
{
    for (const RenditionKey &key : order) {
        const QJsonValue rendition = JsonRead::object(file.value(key.size)).value(key.format);
        if (!rendition.isObject())
            continue;
        const QJsonObject r = rendition.toObject();
        const QJsonValue url = r.value(QLatin1StringView("url"));
        if (url.isString() && isSafeHttpsUrl(url.toString()))
            return r;
    }
    return {};
}

using L = QLatin1StringView;
constexpr std::array<RenditionKey, 8> kMainOrder{{
    {L("md"), L("gif")}, {L("hd"), L("gif")}, {L("sm"), L("gif")}, {L("xs"), L("gif")},
    {L("md"), L("webp")}, {L("hd"), L("webp")}, {L("sm"), L("webp")}, {L("xs"), L("webp")},
}};
constexpr std::array<RenditionKey, 6> kPreviewOrder{{
    {L("sm"), L("webp")}, {L("xs"), L("webp")}, {L("sm"), L("gif")},
    {L("xs"), L("gif")}, {L("sm"), L("jpg")}, {L("xs"), L("jpg")},
}};

// "data:image/<type>;base64," in front of the payload, if any.
QStringView withoutDataUriPrefix(QStringView text)
{
    constexpr QStringView head = u"data:image/";
    constexpr QStringView tail = u";base64,";
    if (!text.startsWith(head))
        return text;
    const qsizetype semicolon = text.indexOf(u';', head.size());
    if (semicolon <= head.size() || !text.sliced(semicolon).startsWith(tail))
        return text;
    return text.sliced(semicolon + tail.size());
}

std::optional<QByteArray> decodeBase64(QStringView text)
{
    const QByteArray data = text.toLatin1();
    for (auto encoding : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
        auto result = QByteArray::fromBase64Encoding(data, encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (result)
            return *result;
    }
    return std::nullopt;
}

// Non-negative 63-bit FNV-1a of the UTF-16 text: stable across runs and builds.
qint64 stableHash(const QString &text)
{
    quint64 h = 14695981039346656037ULL;
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 1099511628211ULL;
    }
    return qint64(h & 0x7FFFFFFFFFFFFFFFULL);
}

} // namespace

KlipyGif KlipyGif::fromJson(const QJsonObject &json, const std::optional<QString> &query)
{
    KlipyGif g;
    g.id = integerOrText(json.value(QLatin1StringView("id"))).value_or(0);
    g.slug = JsonRead::string(json.value(QLatin1StringView("slug")), QString());
    g.title = JsonRead::string(json.value(QLatin1StringView("title")), QString());
    g.blurPreview = JsonRead::string(json.value(QLatin1StringView("blur_preview")));

    const QJsonObject file = JsonRead::object(json.value(QLatin1StringView("file")));
    const QJsonObject main = firstRendition(file, kMainOrder);
    g.url = JsonRead::string(main.value(QLatin1StringView("url")), QString());
    QJsonObject preview = firstRendition(file, kPreviewOrder);
    if (preview.isEmpty())
        preview = main;
    g.previewUrl = JsonRead::string(preview.value(QLatin1StringView("url")), QString());
    if (g.previewUrl.isEmpty())
        g.previewUrl = g.url;
    g.width = positiveOrZero(main.value(QLatin1StringView("width")));
    g.height = positiveOrZero(main.value(QLatin1StringView("height")));
    g.size = positiveOrZero(main.value(QLatin1StringView("size")));
    g.searchQuery = query;
    return g;
}

KlipyGif KlipyGif::fromUrl(const QString &url)
{
    KlipyGif g;
    g.id = stableHash(url);
    g.url = url;
    g.previewUrl = url;
    return g;
}

std::optional<QByteArray> KlipyGif::blurPreviewBytes() const
{
    if (!blurPreview || blurPreview->isEmpty())
        return std::nullopt;
    // Failures are cached too, so a bad placeholder is never decoded twice.
    static QHash<QString, std::optional<QByteArray>> cache;
    static std::deque<QString> insertionOrder;
    const auto hit = cache.constFind(*blurPreview);
    if (hit != cache.cend())
        return *hit;

    const std::optional<QByteArray> bytes = decodeBase64(withoutDataUriPrefix(*blurPreview));
    if (cache.size() >= kBlurCacheLimit) {
        cache.remove(insertionOrder.front());
        insertionOrder.pop_front();
    }
    cache.insert(*blurPreview, bytes);
    insertionOrder.push_back(*blurPreview);
    return bytes;
}

OrderedJson KlipyGif::toAttachmentMap() const
{
    const QUrl parsed(url);
    const bool webp = parsed.isValid() && parsed.path().toLower().endsWith(QLatin1StringView(".webp"));
    const QString extension = webp ? QStringLiteral("webp") : QStringLiteral("gif");

    QString base = slug.isEmpty() ? QStringLiteral("klipy_") + QString::number(id) : slug;
    for (QChar &c : base) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || u == u'_' || u == u'-';
        if (!keep)
            c = u'_';
    }

    OrderedJson j = OrderedJson::object();
    j.insert(QStringLiteral("url"), url);
    j.insert(QStringLiteral("filename"), base + u'.' + extension);
    j.insert(QStringLiteral("size"), size);
    j.insert(QStringLiteral("content_type"), QStringLiteral("image/") + extension);
    if (width > 0 && height > 0) {
        j.insert(QStringLiteral("width"), width);
        j.insert(QStringLiteral("height"), height);
    }
    j.insert(QStringLiteral("thumbnail_url"), previewUrl);
    return j;
}
