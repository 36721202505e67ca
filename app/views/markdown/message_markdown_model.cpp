#include "views/markdown/message_markdown_model.h"

#include "utils/markdown/markdown_renderer.h"
#include "views/common/emoji_media_source.h"
#include "views/markdown/markdown_emoji_lookup.h"
#include "views/markdown/markdown_media.h"
#include "views/markdown/markdown_spacer_provider.h"
#include "views/markdown/message_embed_rows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>

namespace {

QString markdownKindName(MarkdownBlock::Kind kind)
{
    switch (kind) {
    case MarkdownBlock::Kind::Paragraph: return QStringLiteral("paragraph");
    case MarkdownBlock::Kind::Heading: return QStringLiteral("heading");
    case MarkdownBlock::Kind::Code: return QStringLiteral("code");
    case MarkdownBlock::Kind::Table: return QStringLiteral("table");
    case MarkdownBlock::Kind::Rule: return QStringLiteral("rule");
    case MarkdownBlock::Kind::Image: return QStringLiteral("image");
    }
    return {};
}

QVariantMap markdownBlockVariant(const MarkdownBlock &b)
{
    QVariantList emojis;
    const double side = MarkdownStyle::customEmojiSize(b.fontSize);
    for (const MarkdownEmoji &e : b.emojis) {
        emojis.append(QVariantMap{{QStringLiteral("tag"), e.tag()},
                                  {QStringLiteral("name"), e.name},
                                  {QStringLiteral("animated"), e.animated},
                                  {QStringLiteral("size"), qRound(side)}});
    }
    return QVariantMap{{QStringLiteral("kind"), markdownKindName(b.kind)},
                       {QStringLiteral("level"), b.level},
                       {QStringLiteral("quoteDepth"), b.quoteDepth},
                       {QStringLiteral("listDepth"), b.listDepth},
                       {QStringLiteral("marker"), b.marker},
                       {QStringLiteral("fontSize"), b.fontSize},
                       {QStringLiteral("fontWeight"), b.fontWeight},
                       {QStringLiteral("html"), b.html},
                       {QStringLiteral("text"), b.text},
                       {QStringLiteral("language"), b.language},
                       {QStringLiteral("imageUrl"), b.imageUrl},
                       {QStringLiteral("emojis"), emojis}};
}

} // namespace

MessageMarkdownModel::MessageMarkdownModel(QObject *parent) : QObject(parent)
{
    // Custom emoji loaded later turn shortcodes into pictures.
    connect(&EmojiMediaSource::instance(), &EmojiMediaSource::changed, this, [this] {
        if (m_content.contains(u':'))
            rebuild();
    });
}

void MessageMarkdownModel::classBegin()
{
    m_complete = false;
    MarkdownSpacerProvider::installInto(qmlEngine(this));
}

void MessageMarkdownModel::componentComplete()
{
    m_complete = true;
    rebuild();
}

void MessageMarkdownModel::setContent(const QString &content)
{
    if (content == m_content)
        return;
    m_content = content;
    emit contentChanged();
    rebuild();
}

void MessageMarkdownModel::setMobile(bool mobile)
{
    if (mobile == m_mobile)
        return;
    m_mobile = mobile;
    emit styleChanged();
    rebuild();
}

void MessageMarkdownModel::setColor(QColor &field, const QColor &value)
{
    if (field == value)
        return;
    field = value;
    emit styleChanged();
    rebuild();
}

MarkdownStyle MessageMarkdownModel::style() const
{
    MarkdownStyle s;
    s.mobile = m_mobile;
    s.linkColor = m_linkColor.name(QColor::HexRgb);
    s.codeColor = m_codeColor.name(QColor::HexRgb);
    s.codeBackground = m_codeBackground.name(QColor::HexRgb);
    s.mutedColor = m_mutedColor.name(QColor::HexRgb);
    s.borderColor = m_borderColor.name(QColor::HexRgb);
    return s;
}

void MessageMarkdownModel::rebuild()
{
    if (!m_complete)
        return;
    // A sticker code is the whole content; one that fails the media rule is ordinary text.
    m_sticker = m_content.contains(QLatin1StringView("[sticker:"))
                && MarkdownMedia::sticker(m_content).value(QStringLiteral("valid")).toBool();
    m_blocks = m_sticker ? QList<MarkdownBlock>() : MarkdownRenderer::render(m_content, style(), MarkdownEmojiLookup::shortcodes());
    m_embeds = m_sticker ? QVariantList() : MessageEmbedRows::cardVariants(m_content);
    m_variant.clear();
    for (const MarkdownBlock &b : std::as_const(m_blocks))
        m_variant.append(markdownBlockVariant(b));
    ++m_rebuilds;
    emit blocksChanged();
}

QString MessageMarkdownModel::linkTarget(int block, const QString &href) const
{
    if (block < 0 || block >= m_blocks.size())
        return {};
    bool ok = false;
    const int index = href.toInt(&ok);
    const QStringList &links = m_blocks[block].links;
    return ok && index >= 0 && index < links.size() ? links[index] : QString();
}

QVariantList MessageMarkdownModel::objectPositions(const QString &plain)
{
    QVariantList positions;
    for (qsizetype i = plain.indexOf(QChar(0xFFFC)); i >= 0; i = plain.indexOf(QChar(0xFFFC), i + 1))
        positions.append(int(i));
    return positions;
}

QString MessageMarkdownModel::copyText(int block, const QString &selected, const QString &textBefore) const
{
    const QList<MarkdownEmoji> none;
    const QList<MarkdownEmoji> &emojis = block >= 0 && block < m_blocks.size() ? m_blocks[block].emojis : none;
    return MarkdownRenderer::copyText(selected, emojis, textBefore.count(QChar(0xFFFC)));
}

QString MessageMarkdownModel::copySelection(int block, const QString &selected, const QString &textBefore) const
{
    const QString text = copyText(block, selected, textBefore);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
    return text;
}
