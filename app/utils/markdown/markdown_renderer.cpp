#include "utils/markdown/markdown_renderer.h"

#include "services/twemoji_service.h"
#include "utils/markdown/media_address_rule.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <md4c.h>
#include <optional>

namespace {

constexpr char16_t kMarkdownPlaceholderFirst = 0xE000;
constexpr char16_t kMarkdownPlaceholderLast = 0xF8FF;
constexpr qsizetype kMarkdownPlaceholderCapacity = kMarkdownPlaceholderLast - kMarkdownPlaceholderFirst + 1;
constexpr char16_t kMarkdownObjectChar = 0xFFFC;

bool isMarkdownPlaceholder(QChar c)
{
    return c.unicode() >= kMarkdownPlaceholderFirst && c.unicode() <= kMarkdownPlaceholderLast;
}

// A stand-in for text md4c must not read: an emoji, or text shown exactly as written.
struct MarkdownSlot {
    std::optional<MarkdownEmoji> emoji;
    QString source;
};

// "<...:...>" of any scheme but http, https and korvel (md4c takes even "<:w:5>" for an
// autolink), or "<name@host>": md4c would take either for an autolink and drop the brackets;
// -1 when the text at `from` is neither.
qsizetype markdownLiteralAutolinkEnd(QStringView text, qsizetype from)
{
    const qsizetype close = text.indexOf(u'>', from + 1);
    if (close < 0)
        return -1;
    const QStringView inner = text.sliced(from + 1, close - from - 1);
    if (inner.isEmpty())
        return -1;
    for (QChar c : inner) {
        if (c.isSpace() || c == u'<' || c.unicode() < 0x20)
            return -1;
    }
    const qsizetype colon = inner.indexOf(u':');
    if (colon >= 0) {
        const QStringView scheme = inner.first(colon);
        if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
            || scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
            || scheme.compare(QLatin1String("korvel"), Qt::CaseInsensitive) == 0)
            return -1;
        return close + 1;
    }
    const qsizetype at = inner.indexOf(u'@');
    if (at > 0 && at < inner.size() - 1 && inner.indexOf(u'@', at + 1) < 0)
        return close + 1;
    return -1;
}

struct MarkdownPrepared {
    QString text;
    QList<MarkdownSlot> stands;
};

MarkdownPrepared prepareMarkdown(const QString &content, const MarkdownEmojiScan::ShortcodeLookup &lookup)
{
    MarkdownPrepared out;
    const QList<MarkdownEmojiScan::Token> tokens = MarkdownEmojiScan::find(content, lookup);
    out.text.reserve(content.size());
    auto addSlot = [&out](MarkdownSlot slot) {
        out.text.append(QChar(char16_t(kMarkdownPlaceholderFirst + out.stands.size())));
        out.stands.append(std::move(slot));
    };
    qsizetype next = 0;
    qsizetype i = 0;
    const qsizetype n = content.size();
    // Plain text goes over in runs: only "<", placeholder characters and token starts stop one.
    while (i < n) {
        const qsizetype tokenStart = next < tokens.size() ? tokens[next].start : n;
        qsizetype runEnd = i;
        while (runEnd < tokenStart && content[runEnd] != u'<' && !isMarkdownPlaceholder(content[runEnd]))
            ++runEnd;
        if (runEnd > i) {
            out.text.append(QStringView(content).sliced(i, runEnd - i));
            i = runEnd;
            continue;
        }
        const bool room = out.stands.size() < kMarkdownPlaceholderCapacity;
        if (next < tokens.size() && tokens[next].start == i) {
            const auto &t = tokens[next++];
            if (room)
                addSlot({t.emoji, t.emoji.source});
            else
                out.text.append(QStringView(content).sliced(t.start, t.end - t.start));
            i = t.end;
            continue;
        }
        const QChar c = content[i];
        if (isMarkdownPlaceholder(c)) {
            // Text that already holds such a character keeps it, never read as a stand-in.
            if (room)
                addSlot({std::nullopt, QString(c)});
            else
                out.text.append(QChar(QChar::ReplacementCharacter));
            ++i;
            continue;
        }
        if (c == u'<' && room) {
            const qsizetype end = markdownLiteralAutolinkEnd(content, i);
            if (end > 0 && end <= tokenStart) {
                addSlot({std::nullopt, content.sliced(i, end - i)});
                i = end;
                continue;
            }
        }
        out.text.append(c);
        ++i;
    }
    return out;
}

QString markdownDecodeEntity(const QString &entity)
{
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},     {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},      {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},    {QStringLiteral("nbsp"), QString(QChar(0xA0))},
        {QStringLiteral("copy"), QString(QChar(0xA9))},   {QStringLiteral("reg"), QString(QChar(0xAE))},
        {QStringLiteral("trade"), QString(QChar(0x2122))}, {QStringLiteral("hellip"), QString(QChar(0x2026))},
        {QStringLiteral("mdash"), QString(QChar(0x2014))}, {QStringLiteral("ndash"), QString(QChar(0x2013))},
        {QStringLiteral("laquo"), QString(QChar(0xAB))},  {QStringLiteral("raquo"), QString(QChar(0xBB))},
        {QStringLiteral("lsquo"), QString(QChar(0x2018))}, {QStringLiteral("rsquo"), QString(QChar(0x2019))},
        {QStringLiteral("ldquo"), QString(QChar(0x201C))}, {QStringLiteral("rdquo"), QString(QChar(0x201D))},
        {QStringLiteral("bull"), QString(QChar(0x2022))}, {QStringLiteral("middot"), QString(QChar(0xB7))},
        {QStringLiteral("times"), QString(QChar(0xD7))},  {QStringLiteral("divide"), QString(QChar(0xF7))},
        {QStringLiteral("deg"), QString(QChar(0xB0))},    {QStringLiteral("plusmn"), QString(QChar(0xB1))},
        {QStringLiteral("euro"), QString(QChar(0x20AC))}, {QStringLiteral("pound"), QString(QChar(0xA3))},
        {QStringLiteral("larr"), QString(QChar(0x2190))}, {QStringLiteral("rarr"), QString(QChar(0x2192))},
        {QStringLiteral("sect"), QString(QChar(0xA7))},   {QStringLiteral("para"), QString(QChar(0xB6))},
    };
    if (entity.size() < 3 || !entity.startsWith(u'&') || !entity.endsWith(u';'))
        return entity;
    const QStringView body = QStringView(entity).sliced(1, entity.size() - 2);
    if (body.startsWith(u'#')) {
        bool ok = false;
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        const uint cp = body.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return QString(QChar(QChar::ReplacementCharacter));
        const char32_t c = cp;
        return QString::fromUcs4(&c, 1);
    }
    return named.value(body.toString(), entity);
}

const char16_t *markdownHtmlEntity(char16_t c)
{
    switch (c) {
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'&': return u"&amp;";
    case u'"': return u"&quot;";
    case u'\'': return u"&#39;";
    case kMarkdownObjectChar: return u"\uFFFD";
    default: return nullptr;
    }
}

// Appends `text` escaped for rich text: runs without special characters go in whole.
void markdownAppendEscapedHtml(QString &out, QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    const char16_t *run = p;
    for (; p != end; ++p) {
        const char16_t *entity = markdownHtmlEntity(*p);
        if (!entity)
            continue;
        if (p != run)
            out.append(QStringView(run, p - run));
        out.append(QStringView(entity));
        run = p + 1;
    }
    if (p != run)
        out.append(QStringView(run, p - run));
}

// Whether a run may hold a match of the emoji pattern: every match holds a supplementary
// character, U+20E3 (keycaps) or one of the listed symbols (U+00A9, U+00AE, U+203C..U+2B55,
// U+3030, U+303D, U+3297, U+3299). Other text never needs the pattern.
bool markdownMayHoldEmoji(QStringView run)
{
    for (QChar ch : run) {
        const char16_t c = ch.unicode();
        if (c < 0xA9)
            continue;
        if (c == 0xA9 || c == 0xAE || (c >= 0x203C && c <= 0x2B55) || (c >= 0xD800 && c <= 0xDFFF) || c == 0x3030
            || c == 0x303D || c == 0x3297 || c == 0x3299)
            return true;
    }
    return false;
}

QString markdownPx(double value)
{
    return QString::number(qMax(1, qRound(value))) + QLatin1String("px");
}

class MarkdownBlockBuilder {
public:
    MarkdownBlockBuilder(const MarkdownStyle &style, const QList<MarkdownSlot> &stands, qsizetype sourceSize)
        : m_style(style),
          m_slots(stands),
          m_htmlReserve(sourceSize * 4 + 64),
          m_linkOpenTail(QLatin1String("\" style=\"color:") + style.linkColor + QLatin1String(";text-decoration:none;font-weight:600\">")),
          m_codeOpen(QLatin1String("<span style=\"font-family:monospace;font-size:") + markdownPx(MarkdownStyle::codeSize)
                     + QLatin1String(";color:") + style.codeColor + QLatin1String(";background-color:") + style.codeBackground
                     + QLatin1String("\">"))
    {
    }

    QList<MarkdownBlock> blocks;
    bool full = false;

    int enterBlock(MD_BLOCKTYPE type, void *detail)
    {
        switch (type) {
        case MD_BLOCK_DOC:
            break;
        case MD_BLOCK_QUOTE:
            closeImplicit();
            ++m_quoteDepth;
            break;
        case MD_BLOCK_UL:
            closeImplicit();
            m_lists.append({false, 0, '.'});
            break;
        case MD_BLOCK_OL: {
            closeImplicit();
            const auto *d = static_cast<MD_BLOCK_OL_DETAIL *>(detail);
            m_lists.append({true, d->start, d->mark_delimiter == ')' ? ')' : '.'});
            break;
        }
        case MD_BLOCK_LI: {
            closeImplicit();
            const auto *d = static_cast<MD_BLOCK_LI_DETAIL *>(detail);
            if (d->is_task)
                m_pendingMarker = QString(QChar(d->task_mark == ' ' ? 0x2610 : 0x2611));
            else if (!m_lists.isEmpty() && m_lists.last().ordered)
                m_pendingMarker = QString::number(m_lists.last().next++) + QLatin1Char(m_lists.last().delimiter);
            else
                m_pendingMarker = QString(QChar(0x2022));
            break;
        }
        case MD_BLOCK_HR: {
            closeImplicit();
            MarkdownBlock rule = newBlock(MarkdownBlock::Kind::Rule);
            push(std::move(rule));
            break;
        }
        case MD_BLOCK_H: {
            closeImplicit();
            const auto *d = static_cast<MD_BLOCK_H_DETAIL *>(detail);
            open(MarkdownBlock::Kind::Heading, int(d->level));
            break;
        }
        case MD_BLOCK_CODE: {
            closeImplicit();
            open(MarkdownBlock::Kind::Code);
            const auto *d = static_cast<MD_BLOCK_CODE_DETAIL *>(detail);
            m_current->language = restoreSource(attribute(d->lang));
            break;
        }
        case MD_BLOCK_P:
            closeImplicit();
            open(MarkdownBlock::Kind::Paragraph);
            break;
        case MD_BLOCK_TABLE:
            closeImplicit();
            open(MarkdownBlock::Kind::Table);
            m_current->html += QLatin1String("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" style=\"border-color:")
                               + m_style.borderColor + QLatin1String(";border-style:solid\">");
            break;
        case MD_BLOCK_TR:
            if (m_current)
                m_current->html += QLatin1String("<tr>");
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
            if (m_current) {
                const auto *d = static_cast<MD_BLOCK_TD_DETAIL *>(detail);
                const char *align = d->align == MD_ALIGN_CENTER ? "center" : d->align == MD_ALIGN_RIGHT ? "right" : "left";
                m_current->html += (type == MD_BLOCK_TH ? QLatin1String("<th align=\"") : QLatin1String("<td align=\""))
                                   + QLatin1String(align) + QLatin1String("\">");
            }
            break;
        default:
            break;
        }
        return full ? 1 : 0;
    }

    int leaveBlock(MD_BLOCKTYPE type)
    {
        switch (type) {
        case MD_BLOCK_QUOTE:
            closeImplicit();
            m_quoteDepth = qMax(0, m_quoteDepth - 1);
            break;
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            closeImplicit();
            if (!m_lists.isEmpty())
                m_lists.removeLast();
            break;
        case MD_BLOCK_LI:
            closeImplicit();
            m_pendingMarker.clear();
            break;
        case MD_BLOCK_H:
        case MD_BLOCK_P:
        case MD_BLOCK_CODE:
            close();
            break;
        case MD_BLOCK_TABLE:
            if (m_current)
                m_current->html += QLatin1String("</table>");
            close();
            break;
        case MD_BLOCK_TR:
            if (m_current)
                m_current->html += QLatin1String("</tr>");
            break;
        case MD_BLOCK_TH:
            if (m_current)
                m_current->html += QLatin1String("</th>");
            break;
        case MD_BLOCK_TD:
            if (m_current)
                m_current->html += QLatin1String("</td>");
            break;
        default:
            break;
        }
        return full ? 1 : 0;
    }

    int enterSpan(MD_SPANTYPE type, void *detail)
    {
        if (type == MD_SPAN_IMG) {
            if (m_imageDepth++ == 0) {
                const auto *d = static_cast<MD_SPAN_IMG_DETAIL *>(detail);
                m_imageSrc = restoreSource(attribute(d->src));
                m_imageTitle = restoreSource(attribute(d->title));
                m_imageAlt.clear();
            }
            return 0;
        }
        if (m_imageDepth > 0)
            return 0;
        ensureBlock();
        switch (type) {
        case MD_SPAN_EM: m_current->html += QLatin1String("<i>"); break;
        case MD_SPAN_STRONG: m_current->html += QLatin1String("<b>"); break;
        case MD_SPAN_DEL: m_current->html += QLatin1String("<s>"); break;
        case MD_SPAN_U: m_current->html += QLatin1String("<u>"); break;
        case MD_SPAN_CODE:
            m_current->html += m_codeOpen;
            break;
        case MD_SPAN_A: {
            // A link inside a link keeps only its text.
            const bool outer = m_linkStack.isEmpty() || !m_linkStack.contains(true);
            m_linkStack.append(outer);
            if (outer) {
                const auto *d = static_cast<MD_SPAN_A_DETAIL *>(detail);
                const qsizetype index = m_current->links.size();
                m_current->links.append(restoreSource(attribute(d->href)));
                QString &html = m_current->html;
                html += QLatin1String("<a href=\"");
                html += QString::number(index);
                html += m_linkOpenTail;
            }
            break;
        }
        default:
            break;
        }
        return 0;
    }

    int leaveSpan(MD_SPANTYPE type)
    {
        if (type == MD_SPAN_IMG) {
            if (--m_imageDepth == 0)
                finishImage();
            return 0;
        }
        if (m_imageDepth > 0 || !m_current)
            return 0;
        switch (type) {
        case MD_SPAN_EM: m_current->html += QLatin1String("</i>"); break;
        case MD_SPAN_STRONG: m_current->html += QLatin1String("</b>"); break;
        case MD_SPAN_DEL: m_current->html += QLatin1String("</s>"); break;
        case MD_SPAN_U: m_current->html += QLatin1String("</u>"); break;
        case MD_SPAN_CODE: m_current->html += QLatin1String("</span>"); break;
        case MD_SPAN_A:
            if (!m_linkStack.isEmpty() && m_linkStack.takeLast())
                m_current->html += QLatin1String("</a>");
            break;
        default:
            break;
        }
        return 0;
    }

    int text(MD_TEXTTYPE type, const MD_CHAR *data, MD_SIZE size)
    {
        const QString &raw = decode(data, size);
        if (m_imageDepth > 0) {
            if (type == MD_TEXT_BR || type == MD_TEXT_SOFTBR)
                m_imageAlt += u' ';
            else if (type == MD_TEXT_ENTITY)
                m_imageAlt += markdownDecodeEntity(raw);
            else if (type == MD_TEXT_NULLCHAR)
                m_imageAlt += QChar(QChar::ReplacementCharacter);
            else
                m_imageAlt += restoreSource(raw);
            return 0;
        }
        ensureBlock();
        if (m_current->kind == MarkdownBlock::Kind::Code) {
            m_current->text += type == MD_TEXT_NULLCHAR ? QString(QChar(QChar::ReplacementCharacter)) : restoreSource(raw);
            return 0;
        }
        switch (type) {
        case MD_TEXT_NORMAL:
            appendInline(raw);
            break;
        case MD_TEXT_ENTITY:
            markdownAppendEscapedHtml(m_current->html, markdownDecodeEntity(raw));
            break;
        case MD_TEXT_NULLCHAR:
            m_current->html += QChar(QChar::ReplacementCharacter);
            break;
        case MD_TEXT_BR:
        case MD_TEXT_SOFTBR:
            // People write one line per thought; a line break in a message stays a line break
            // (but none leads a block, as after a picture that moved below it).
            if (!m_current->html.isEmpty())
                m_current->html += QLatin1String("<br>");
            break;
        default: // code spans, and anything else, as written
            markdownAppendEscapedHtml(m_current->html, restoreSource(raw));
            break;
        }
        return 0;
    }

    void finish()
    {
        close();
        flushImages();
    }

private:
    struct ListLevel {
        bool ordered = false;
        unsigned next = 1;
        char delimiter = '.';
    };

    // md4c's text as UTF-16 in a buffer used again for each piece (most pieces are ASCII).
    const QString &decode(const MD_CHAR *data, MD_SIZE size)
    {
        const qsizetype n = qsizetype(size);
        for (qsizetype i = 0; i < n; ++i) {
            if (static_cast<unsigned char>(data[i]) >= 0x80) {
                m_decoded = QString::fromUtf8(data, n);
                return m_decoded;
            }
        }
        m_decoded.resize(n);
        char16_t *out = reinterpret_cast<char16_t *>(m_decoded.data());
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char16_t(static_cast<unsigned char>(data[i]));
        return m_decoded;
    }

    static QString attribute(const MD_ATTRIBUTE &a)
    {
        if (!a.text || a.size == 0)
            return {};
        QString out;
        for (int i = 0; a.substr_offsets[i] < a.size; ++i) {
            const MD_OFFSET from = a.substr_offsets[i];
            const MD_OFFSET to = a.substr_offsets[i + 1];
            const QString piece = QString::fromUtf8(a.text + from, qsizetype(to - from));
            if (a.substr_types[i] == MD_TEXT_ENTITY)
                out += markdownDecodeEntity(piece);
            else if (a.substr_types[i] == MD_TEXT_NULLCHAR)
                out += QChar(QChar::ReplacementCharacter);
            else
                out += piece;
        }
        return out;
    }

    // Stand-ins back to the text as written.
    QString restoreSource(const QString &text) const
    {
        if (std::none_of(text.begin(), text.end(), isMarkdownPlaceholder))
            return text;
        QString out;
        out.reserve(text.size());
        for (QChar c : text) {
            if (isMarkdownPlaceholder(c)) {
                const qsizetype index = c.unicode() - kMarkdownPlaceholderFirst;
                out += index < m_slots.size() ? m_slots[index].source : QString(QChar(QChar::ReplacementCharacter));
            } else {
                out += c;
            }
        }
        return out;
    }

    MarkdownBlock newBlock(MarkdownBlock::Kind kind, int level = 0) const
    {
        MarkdownBlock b;
        b.kind = kind;
        b.level = level;
        b.quoteDepth = m_quoteDepth;
        b.listDepth = int(m_lists.size());
        if (kind == MarkdownBlock::Kind::Heading) {
            b.fontSize = MarkdownStyle::headingSize(level);
            b.fontWeight = MarkdownStyle::headingWeight(level);
        } else if (kind == MarkdownBlock::Kind::Code) {
            b.fontSize = MarkdownStyle::codeSize;
        } else {
            b.fontSize = m_quoteDepth > 0 ? 14.5 : m_style.bodySize();
        }
        return b;
    }

    void open(MarkdownBlock::Kind kind, int level = 0)
    {
        close();
        m_current = newBlock(kind, level);
        // Rich text runs to a few times its source (links carry their style): room for that at
        // once, and what is left over is given back when the block closes.
        if (kind != MarkdownBlock::Kind::Code)
            m_current->html.reserve(m_htmlReserve);
        m_current->marker = std::exchange(m_pendingMarker, QString());
        m_implicit = false;
        m_linkStack.clear();
    }

    // Text of a tight list item arrives with no paragraph around it.
    void ensureBlock()
    {
        if (!m_current) {
            open(MarkdownBlock::Kind::Paragraph);
            m_implicit = true;
        }
    }

    void closeImplicit()
    {
        if (m_current && m_implicit)
            close();
    }

    void close()
    {
        if (!m_current)
            return;
        MarkdownBlock b = std::move(*m_current);
        m_current.reset();
        m_implicit = false;
        if (b.kind == MarkdownBlock::Kind::Code && b.text.endsWith(u'\n'))
            b.text.chop(1);
        if (b.html.capacity() > b.html.size() + 64)
            b.html.squeeze();
        const bool emptyParagraph = b.kind == MarkdownBlock::Kind::Paragraph && b.html.trimmed().isEmpty();
        if (!emptyParagraph)
            push(std::move(b));
        else if (!b.marker.isEmpty() && m_pendingImages.isEmpty())
            push(std::move(b));
        flushImages();
    }

    void push(MarkdownBlock &&block)
    {
        if (blocks.size() >= MarkdownRenderer::maxBlocks) {
            full = true;
            return;
        }
        if (block.marker.isEmpty() && block.kind != MarkdownBlock::Kind::Image)
            block.marker = std::exchange(m_pendingMarker, QString());
        blocks.append(std::move(block));
    }

    void flushImages()
    {
        for (MarkdownBlock &image : m_pendingImages)
            push(std::move(image));
        m_pendingImages.clear();
    }

    // A picture the media rule allows follows its paragraph as a block of its own; any other
    // shows its alternative text (else its title) as small text in place.
    void finishImage()
    {
        if (MediaAddressRule::allows(m_imageSrc)) {
            MarkdownBlock image = newBlock(MarkdownBlock::Kind::Image);
            image.imageUrl = m_imageSrc.trimmed();
            image.text = m_imageAlt.trimmed();
            m_pendingImages.append(std::move(image));
            return;
        }
        QString shown = m_imageAlt.trimmed();
        if (shown.isEmpty())
            shown = m_imageTitle.trimmed();
        if (shown.isEmpty())
            return;
        ensureBlock();
        m_current->html += QLatin1String("<span style=\"font-size:13px;color:") + m_style.mutedColor + QLatin1String("\">");
        markdownAppendEscapedHtml(m_current->html, shown);
        m_current->html += QLatin1String("</span>");
    }

    void appendRun(QStringView run)
    {
        if (run.isEmpty())
            return;
        if (!markdownMayHoldEmoji(run)) {
            markdownAppendEscapedHtml(m_current->html, run);
            return;
        }
        qsizetype at = 0;
        const QString text = run.toString();
        for (auto it = TwemojiService::emojiRegex().globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength() == 0)
                continue;
            markdownAppendEscapedHtml(m_current->html, QStringView(text).sliced(at, m.capturedStart() - at));
            appendUnicodeEmoji(m.capturedView());
            at = m.capturedEnd();
        }
        markdownAppendEscapedHtml(m_current->html, QStringView(text).sliced(at));
    }

    void appendUnicodeEmoji(QStringView emoji)
    {
        // The opening tag depends only on the block's font size: made once per size.
        if (m_emojiSpanFontSize != m_current->fontSize) {
            m_emojiSpanFontSize = m_current->fontSize;
            const double size = MarkdownStyle::unicodeEmojiSize(m_current->fontSize);
            m_emojiSpanOpen = QLatin1String("<span style=\"font-family:'Noto Color Emoji';font-size:") + markdownPx(size * 0.88)
                              + QLatin1String("\">");
        }
        m_current->html += m_emojiSpanOpen;
        markdownAppendEscapedHtml(m_current->html, emoji);
        m_current->html += QLatin1String("</span>");
    }

    void appendInline(const QString &raw)
    {
        qsizetype runStart = 0;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (!isMarkdownPlaceholder(raw[i]))
                continue;
            appendRun(QStringView(raw).sliced(runStart, i - runStart));
            runStart = i + 1;
            const qsizetype index = raw[i].unicode() - kMarkdownPlaceholderFirst;
            if (index >= m_slots.size()) {
                m_current->html += QChar(QChar::ReplacementCharacter);
                continue;
            }
            const MarkdownSlot &slot = m_slots[index];
            if (!slot.emoji) {
                markdownAppendEscapedHtml(m_current->html, slot.source);
            } else if (slot.emoji->kind == MarkdownEmoji::Kind::Unicode) {
                appendUnicodeEmoji(slot.emoji->unicode);
            } else {
                const int side = qRound(MarkdownStyle::customEmojiSize(m_current->fontSize));
                m_current->html += QLatin1String("<img src=\"image://") + MarkdownSpacer::providerId + u'/'
                                   + QString::number(side + 4) + u'x' + QString::number(side) + QLatin1String("\" width=\"")
                                   + QString::number(side + 4) + QLatin1String("\" height=\"") + QString::number(side)
                                   + QLatin1String("\" style=\"vertical-align:middle\">");
                m_current->emojis.append(*slot.emoji);
            }
        }
        appendRun(QStringView(raw).sliced(runStart));
    }

    const MarkdownStyle &m_style;
    const QList<MarkdownSlot> &m_slots;
    const qsizetype m_htmlReserve;
    const QString m_linkOpenTail;
    const QString m_codeOpen;
    double m_emojiSpanFontSize = -1;
    QString m_emojiSpanOpen;
    QString m_decoded;
    std::optional<MarkdownBlock> m_current;
    bool m_implicit = false;
    int m_quoteDepth = 0;
    QList<ListLevel> m_lists;
    QString m_pendingMarker;
    QList<MarkdownBlock> m_pendingImages;
    QList<bool> m_linkStack;
    int m_imageDepth = 0;
    QString m_imageSrc;
    QString m_imageTitle;
    QString m_imageAlt;
};

MarkdownBlockBuilder &markdownBuilderOf(void *userdata)
{
    return *static_cast<MarkdownBlockBuilder *>(userdata);
}

} // namespace

double MarkdownStyle::headingSize(int level)
{
    switch (level) {
    case 1: return 22;
    case 2: return 19;
    case 3: return 17;
    default: return 15;
    }
}

int MarkdownStyle::headingWeight(int level)
{
    return level == 3 ? 600 : 700;
}

double MarkdownStyle::unicodeEmojiSize(double fontSize)
{
    return std::clamp(fontSize * 1.45, 18.0, 48.0);
}

double MarkdownStyle::customEmojiSize(double fontSize)
{
    return std::clamp(fontSize * 1.45, 20.0, 48.0);
}

QList<MarkdownBlock> MarkdownRenderer::render(const QString &content, const MarkdownStyle &style,
                                              const MarkdownEmojiScan::ShortcodeLookup &lookup)
{
    const MarkdownPrepared prepared = prepareMarkdown(content, lookup);
    const QByteArray utf8 = prepared.text.toUtf8();
    MarkdownBlockBuilder builder(style, prepared.stands, content.size());
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = (MD_DIALECT_GITHUB & ~MD_FLAG_PERMISSIVEEMAILAUTOLINKS) | MD_FLAG_NOHTML;
    parser.enter_block = [](MD_BLOCKTYPE t, void *d, void *u) { return markdownBuilderOf(u).enterBlock(t, d); };
    parser.leave_block = [](MD_BLOCKTYPE t, void *, void *u) { return markdownBuilderOf(u).leaveBlock(t); };
    parser.enter_span = [](MD_SPANTYPE t, void *d, void *u) { return markdownBuilderOf(u).enterSpan(t, d); };
    parser.leave_span = [](MD_SPANTYPE t, void *, void *u) { return markdownBuilderOf(u).leaveSpan(t); };
    parser.text = [](MD_TEXTTYPE t, const MD_CHAR *s, MD_SIZE n, void *u) { return markdownBuilderOf(u).text(t, s, n); };
    md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &builder);
    builder.finish();
    return builder.blocks;
}

QString MarkdownRenderer::copyText(const QString &selected, const QList<MarkdownEmoji> &emojis, qsizetype firstEmoji)
{
    QString out;
    out.reserve(selected.size());
    qsizetype index = qMax<qsizetype>(0, firstEmoji);
    for (QChar c : selected) {
        switch (c.unicode()) {
        case kMarkdownObjectChar:
            if (index < emojis.size())
                out += u':' + emojis[index].name + u':';
            ++index;
            break;
        case 0x2029: // paragraph and line separators of rich text
        case 0x2028:
            out += u'\n';
            break;
        case 0xFDD0: // table frame boundaries
        case 0xFDD1:
            break;
        default:
            out += c;
        }
    }
    return out;
}
