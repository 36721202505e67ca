#include "models/sticker.h"

#include "utils/markdown/media_address_rule.h"

#include "models/json_read.h"

#include <algorithm>
#include <QUrl>

namespace {

constexpr int kMinNameCodePoints = 2;
constexpr int kMaxNameCodePoints = 32;

bool isInvalidNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'|' || u == u']' || u <= 0x1F || (u >= 0x7F && u <= 0x9F);
}

// One past the code point at `i`; a lone surrogate counts as a code point of its own.
qsizetype nextCodePoint(QStringView text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return i + 2;
    return i + 1;
}

qsizetype codePointCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i = nextCodePoint(text, i))
        ++count;
    return count;
}

// The asset of a sticker code comes from someone else's message: only what the media rule
// allows is fetched.
bool isAcceptableAssetUrl(const QString &text)
{
    return MediaAddressRule::allows(text);
}

} // namespace

Sticker Sticker::fromJson(const QJsonObject &json, const std::optional<QString> &academyName)
{
    Sticker s;
    s.id = JsonRead::int64(json.value(QLatin1StringView("id")), 0);
    s.academyId = JsonRead::int64(json.value(QLatin1StringView("academy_id")), 0);
    s.name = JsonRead::string(json.value(QLatin1StringView("name")), QString());
    s.description = JsonRead::string(json.value(QLatin1StringView("description")), QString());
    s.tags = JsonRead::string(json.value(QLatin1StringView("tags")), QString());
    s.assetUrl = JsonRead::string(json.value(QLatin1StringView("asset_url")), QString());
    s.format = JsonRead::string(json.value(QLatin1StringView("format")), QStringLiteral("webp"));
    s.isAnimated = JsonRead::boolean(json.value(QLatin1StringView("is_animated")), false);
    s.creatorId = JsonRead::int64(json.value(QLatin1StringView("creator_id")), 0);
    s.academyName = academyName ? academyName : JsonRead::string(json.value(QLatin1StringView("academy_name")));
    s.createdAt = Timestamp::tryFromJson(json.value(QLatin1StringView("created_at")));
    s.updatedAt = Timestamp::tryFromJson(json.value(QLatin1StringView("updated_at")));
    return s;
}

OrderedJson Sticker::toJson() const
{
    OrderedJson j = OrderedJson::object();
    j.insert(QStringLiteral("id"), id);
    j.insert(QStringLiteral("academy_id"), academyId);
    j.insert(QStringLiteral("name"), name);
    j.insert(QStringLiteral("description"), description);
    j.insert(QStringLiteral("tags"), tags);
    j.insert(QStringLiteral("asset_url"), assetUrl);
    j.insert(QStringLiteral("format"), format);
    j.insert(QStringLiteral("is_animated"), isAnimated);
    j.insert(QStringLiteral("creator_id"), creatorId);
    j.insert(QStringLiteral("academy_name"), academyName ? OrderedJson(*academyName) : OrderedJson());
    j.insert(QStringLiteral("created_at"), timestampJson(createdAt));
    j.insert(QStringLiteral("updated_at"), timestampJson(updatedAt));
    return j;
}

QString Sticker::messageCode() const
{
    return QStringLiteral("[sticker:") + QString::number(id) + u'|' + assetUrl + u'|' + name + u'|' + format + u'|'
        + (isAnimated ? QStringLiteral("true") : QStringLiteral("false")) + u']';
}

std::optional<Sticker> Sticker::tryParse(QStringView text)
{
    const QStringView t = text.trimmed();
    constexpr QStringView prefix = u"[sticker:";
    if (!t.startsWith(prefix) || !t.endsWith(u']') || t.size() < prefix.size() + 1)
        return std::nullopt;
    const QList<QStringView> parts = t.sliced(prefix.size(), t.size() - prefix.size() - 1).split(u'|');
    if (parts.size() != 5)
        return std::nullopt;

    bool ok = false;
    const qint64 id = parts[0].toLongLong(&ok);
    if (!ok || id <= 0 || parts[2].trimmed().isEmpty())
        return std::nullopt;
    const QString url = parts[1].toString();
    if (!isAcceptableAssetUrl(url))
        return std::nullopt;
    const QString format = parts[3].toString().toLower();
    if (format != QLatin1StringView("webp") && format != QLatin1StringView("png") && format != QLatin1StringView("gif"))
        return std::nullopt;
    const QString animated = parts[4].toString().toLower();
    if (animated != QLatin1StringView("true") && animated != QLatin1StringView("false"))
        return std::nullopt;

    Sticker s;
    s.id = id;
    s.name = parts[2].toString();
    s.assetUrl = url;
    s.format = format;
    s.isAnimated = animated == QLatin1StringView("true");
    return s;
}

bool Sticker::isValidName(QStringView name)
{
    const QStringView trimmed = name.trimmed();
    const qsizetype count = codePointCount(trimmed);
    if (count < kMinNameCodePoints || count > kMaxNameCodePoints)
        return false;
    return std::none_of(trimmed.begin(), trimmed.end(), isInvalidNameChar);
}

QString Sticker::suggestedName(const QString &fileName, const QString &fallback)
{
    QStringView base = fileName;
    // A final ".ext" of ASCII letters and digits.
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot >= 0 && dot + 1 < base.size()) {
        const QStringView ext = base.sliced(dot + 1);
        const bool plain = std::all_of(ext.begin(), ext.end(), [](QChar c) {
            return c.unicode() < 0x80 && QChar::isLetterOrNumber(c.unicode());
        });
        if (plain)
            base = base.first(dot);
    }
    QString cleaned;
    cleaned.reserve(base.size());
    for (QChar c : base) {
        if (!isInvalidNameChar(c))
            cleaned.append(c);
    }
    const QStringView trimmed = QStringView(cleaned).trimmed();
    // The first 32 code points, never splitting a surrogate pair.
    qsizetype end = 0;
    for (int i = 0; i < kMaxNameCodePoints && end < trimmed.size(); ++i)
        end = nextCodePoint(trimmed, end);
    const QString name = trimmed.first(end).toString();
    return isValidName(name) ? name : fallback;
}

AcademyStickerGroup AcademyStickerGroup::fromJson(const QJsonObject &json)
{
    AcademyStickerGroup g;
    g.academyId = JsonRead::int64(json.value(QLatin1StringView("academy_id")), 0);
    g.academyName = JsonRead::string(json.value(QLatin1StringView("academy_name")), QString());
    g.academyIcon = JsonRead::string(json.value(QLatin1StringView("academy_icon")), QString());
    const QJsonArray items = JsonRead::array(json.value(QLatin1StringView("stickers")));
    g.stickers.reserve(items.size());
    for (const QJsonValue &item : items) {
        if (item.isObject())
            g.stickers.append(Sticker::fromJson(item.toObject(), g.academyName));
    }
    return g;
}
