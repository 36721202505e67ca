#include "views/markdown/message_body_layout_cache.h"

#include "config/theme.h"
#include "utils/markdown/markdown_renderer.h"
#include "views/common/emoji_media_source.h"
#include "views/markdown/markdown_emoji_lookup.h"

namespace {
// The theme's colours and family as MessageMarkdown gives them to its model and views.
MessageBodyLook messageBodyLook(bool mobile)
{
    const Theme &theme = Theme::instance();
    const AppPalette *colors = theme.colors();
    MessageBodyLook look;
    look.family = theme.font().family();
    look.text = colors->textPrimary();
    look.quotedText = colors->textSecondary();
    look.marker = colors->textSecondary();
    look.link = colors->textLink();
    look.code = colors->codeText();
    look.codeBackground = colors->codeBg();
    look.muted = colors->textMuted();
    look.border = colors->border();
    look.quoteBackground = colors->quoteBg();
    look.mobile = mobile;
    return look;
}

MarkdownStyle messageBodyStyle(const MessageBodyLook &look)
{
    MarkdownStyle style;
    style.mobile = look.mobile;
    style.linkColor = look.link.name(QColor::HexRgb);
    style.codeColor = look.code.name(QColor::HexRgb);
    style.codeBackground = look.codeBackground.name(QColor::HexRgb);
    style.mutedColor = look.muted.name(QColor::HexRgb);
    style.borderColor = look.border.name(QColor::HexRgb);
    return style;
}
} // namespace

MessageBodyLayoutCache &MessageBodyLayoutCache::instance()
{
    static MessageBodyLayoutCache cache;
    return cache;
}

MessageBodyLayoutCache::MessageBodyLayoutCache()
{
    connect(&Theme::instance(), &Theme::themeChanged, this, &MessageBodyLayoutCache::invalidate);
    connect(&EmojiMediaSource::instance(), &EmojiMediaSource::changed, this, &MessageBodyLayoutCache::invalidate);
}

void MessageBodyLayoutCache::invalidate()
{
    m_layouts.clear();
    emit invalidated();
}

std::shared_ptr<const MessageBodyLayout> MessageBodyLayoutCache::layout(const QString &content, double width, bool mobile)
{
    Key key{content, width, mobile};
    if (const Shared *found = m_layouts.object(key))
        return *found;
    const MessageBodyLook look = messageBodyLook(mobile);
    auto made = std::make_shared<const MessageBodyLayout>(
        MarkdownRenderer::render(content, messageBodyStyle(look), MarkdownEmojiLookup::shortcodes()), look, width);
    if (m_layouts.maxCost() > 0)
        m_layouts.insert(std::move(key), new Shared(made));
    return made;
}
