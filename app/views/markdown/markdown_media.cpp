#include "views/markdown/markdown_media.h"

#include "models/content_tokens.h"
#include "models/emoji_tag.h"
#include "models/sticker.h"
#include "services/app_image_cache.h"
#include "services/app_image_provider.h"
#include "utils/app_settings.h"
#include "utils/markdown/markdown_document.h"
#include "utils/markdown/media_address_rule.h"
#include "utils/message_preview.h"
#include "views/common/emoji_media_source.h"
#include "views/markdown/markdown_emoji_lookup.h"
#include "views/markdown/markdown_spacer_provider.h"

#include <QQmlEngine>
#include <algorithm>

namespace {

// Styled text reads only these entities.
QString emojiTextEscape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'&': out += QLatin1String("&amp;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString emojiTextPicture(const QString &url, int side)
{
    return QLatin1String("<img src=\"") + emojiTextEscape(AppImageProvider::sourceFor(url)) + QLatin1String("\" width=\"")
           + QString::number(side) + QLatin1String("\" height=\"") + QString::number(side)
           + QLatin1String("\" align=\"middle\">");
}

} // namespace

MarkdownMedia *MarkdownMedia::create(QQmlEngine *engine, QJSEngine *)
{
    AppImageProvider::installInto(engine);
    MarkdownSpacerProvider::installInto(engine);
    return new MarkdownMedia;
}

QString MarkdownMedia::emojiTextMarkup(const QString &text, double emojiSize) const
{
    AppImageProvider::installInto(qmlEngine(this));
    return emojiText(text, emojiSize);
}

bool MarkdownMedia::allows(const QString &address)
{
    return MediaAddressRule::allows(address);
}

QVariantMap MarkdownMedia::sticker(const QString &content)
{
    const auto parsed = Sticker::tryParse(content);
    if (!parsed || !MediaAddressRule::allows(parsed->assetUrl))
        return {{QStringLiteral("valid"), false}};
    return {{QStringLiteral("valid"), true},
            {QStringLiteral("id"), parsed->idText()},
            {QStringLiteral("url"), parsed->assetUrl},
            {QStringLiteral("name"), parsed->name},
            {QStringLiteral("format"), parsed->format},
            {QStringLiteral("animated"), parsed->isAnimated || AppImageCache::isAnimatedUrl(parsed->assetUrl)}};
}

QString MarkdownMedia::customEmojiTag(const QString &id, const QString &name, const QString &url, bool animated)
{
    QString tag = (animated ? QStringLiteral("<a:") : QStringLiteral("<:")) + name + u':' + id;
    if (MediaAddressRule::allows(url))
        tag += u'|' + url;
    return tag + u'>';
}

double MarkdownMedia::inlineEmojiSize(double fontSize, bool mobile)
{
    const double base = mobile ? 23.0 : 22.0;
    return fontSize > 0 ? MarkdownStyle::customEmojiSize(fontSize) : std::clamp(base, 20.0, 48.0);
}

double MarkdownMedia::previewEmojiSize(double fontSize)
{
    return std::clamp((fontSize > 0 ? fontSize : 14.0) * 1.35, 16.0, 32.0);
}

QString MarkdownMedia::emojiText(const QString &text, double emojiSize)
{
    const QString shown = MessagePreview::inlineText(text);
    const int side = qRound(emojiSize);
    const EmojiMediaSource &media = EmojiMediaSource::instance();
    ContentTokenizer tokens(shown);
    QString out;
    qsizetype at = 0;
    while (const auto token = tokens.next()) {
        const QStringView source = tokens.text(*token);
        QString piece;
        if (token->kind == ContentTokenizer::Kind::Tag) {
            const auto tag = EmojiTag::parse(source);
            if (!tag)
                continue;
            const auto loaded = media.emojiById(tag->id);
            QString url = loaded ? loaded->assetUrl : QString();
            if (!MediaAddressRule::allows(url))
                url = tag->extra && MediaAddressRule::allows(*tag->extra) ? *tag->extra : QString();
            piece = url.isEmpty() ? emojiTextEscape(QString(u':' + tag->name + u':')) : emojiTextPicture(url, side);
        } else {
            const auto found = MarkdownEmojiLookup::resolve(source.sliced(1, source.size() - 2).toString().toLower());
            if (!found)
                continue;
            if (found->kind == MarkdownEmoji::Kind::Unicode)
                piece = emojiTextEscape(found->unicode);
            else if (MediaAddressRule::allows(found->url))
                piece = emojiTextPicture(found->url, side);
            else
                continue;
        }
        out += emojiTextEscape(QStringView(shown).sliced(at, token->start - at)) + piece;
        at = token->end;
    }
    out += emojiTextEscape(QStringView(shown).sliced(at));
    return out;
}

QString MarkdownMedia::backendMedia(const QString &kind, const QString &name)
{
    QUrl url = AppSettings::backendUrl();
    QString path = url.path();
    if (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/media/") + kind + u'/' + name);
    url.setQuery(QString());
    url.setFragment(QString());
    return url.toString();
}
