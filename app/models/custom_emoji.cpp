#include "models/custom_emoji.h"

#include "models/json_read.h"

namespace {
// The JSON's "academy_name" unless the caller named the academy.
std::optional<QString> academyNameOf(const QJsonObject &json, const std::optional<QString> &given)
{
    if (given)
        return given;
    return JsonRead::string(json.value(QLatin1StringView("academy_name")));
}
} // namespace

CustomEmoji CustomEmoji::fromJson(const QJsonObject &json, const std::optional<QString> &academyName)
{
    CustomEmoji e;
    e.id = JsonRead::int64(json.value(QLatin1StringView("id")), 0);
    e.academyId = JsonRead::int64(json.value(QLatin1StringView("academy_id")), 0);
    e.name = JsonRead::string(json.value(QLatin1StringView("name")), QString());
    e.assetUrl = JsonRead::string(json.value(QLatin1StringView("asset_url")), QString());
    e.isAnimated = JsonRead::boolean(json.value(QLatin1StringView("is_animated")), false);
    e.creatorId = JsonRead::int64(json.value(QLatin1StringView("creator_id")), 0);
    e.academyName = academyNameOf(json, academyName);
    e.createdAt = Timestamp::tryFromJson(json.value(QLatin1StringView("created_at")));
    e.updatedAt = Timestamp::tryFromJson(json.value(QLatin1StringView("updated_at")));
    return e;
}

OrderedJson CustomEmoji::toJson() const
{
    OrderedJson j = OrderedJson::object();
    j.insert(QStringLiteral("id"), id);
    j.insert(QStringLiteral("academy_id"), academyId);
    j.insert(QStringLiteral("name"), name);
    j.insert(QStringLiteral("asset_url"), assetUrl);
    j.insert(QStringLiteral("is_animated"), isAnimated);
    j.insert(QStringLiteral("creator_id"), creatorId);
    j.insert(QStringLiteral("created_at"), timestampJson(createdAt));
    j.insert(QStringLiteral("updated_at"), timestampJson(updatedAt));
    return j;
}

QString CustomEmoji::tag() const
{
    return (isAnimated ? QStringLiteral("<a:") : QStringLiteral("<:")) + name + u':' + QString::number(id) + u'>';
}

QString CustomEmoji::displayText(const QString &text)
{
    qsizetype from = text.indexOf(u'<');
    if (from < 0)
        return text;
    QString out;
    qsizetype copied = 0;
    while (from >= 0) {
        qsizetype resume = 0;
        const qsizetype end = EmojiTag::matchAt(text, from, resume);
        if (end < 0) {
            from = text.indexOf(u'<', resume);
            continue;
        }
        // A tag-shaped text whose id is 0 or too large stays as written.
        if (const auto parsed = EmojiTag::parse(QStringView(text).sliced(from, end - from))) {
            out += QStringView(text).sliced(copied, from - copied);
            out += u':' + parsed->name + u':';
            copied = end;
        }
        from = text.indexOf(u'<', end);
    }
    if (copied == 0)
        return text;
    out += QStringView(text).sliced(copied);
    return out;
}

QString CustomEmoji::cleanDisplayEmoji(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (const auto parsed = EmojiTag::parse(trimmed))
        return u':' + parsed->name + u':';
    return trimmed.toString();
}

QString CustomEmoji::reactionKey(QStringView emoji)
{
    const QStringView trimmed = emoji.trimmed();
    if (const auto parsed = EmojiTag::parse(trimmed))
        return QStringLiteral("custom:") + QString::number(parsed->id);
    return trimmed.toString();
}

QString CustomEmoji::canonicalizeMessageContent(const QString &content, const Lookup &resolve)
{
    if (!content.contains(u':') || !resolve)
        return content;
    ContentTokenizer tokens(content);
    QString out;
    qsizetype copied = 0;
    while (const auto token = tokens.next()) {
        if (token->kind != ContentTokenizer::Kind::Shortcode)
            continue;
        const QStringView text = tokens.text(*token);
        const std::optional<CustomEmoji> emoji = resolve(text.sliced(1, text.size() - 2).toString().toLower());
        if (!emoji)
            continue;
        if (out.isEmpty())
            out.reserve(content.size() + 16);
        out += QStringView(content).sliced(copied, token->start - copied);
        out += emoji->tag();
        copied = token->end;
    }
    if (copied == 0)
        return content;
    out += QStringView(content).sliced(copied);
    return out;
}

AcademyEmojiGroup AcademyEmojiGroup::fromJson(const QJsonObject &json)
{
    AcademyEmojiGroup g;
    g.academyId = JsonRead::int64(json.value(QLatin1StringView("academy_id")), 0);
    g.academyName = JsonRead::string(json.value(QLatin1StringView("academy_name")), QString());
    g.academyIcon = JsonRead::string(json.value(QLatin1StringView("academy_icon")), QString());
    const QJsonArray items = JsonRead::array(json.value(QLatin1StringView("emojis")));
    g.emojis.reserve(items.size());
    for (const QJsonValue &item : items) {
        if (item.isObject())
            g.emojis.append(CustomEmoji::fromJson(item.toObject(), g.academyName));
    }
    return g;
}
