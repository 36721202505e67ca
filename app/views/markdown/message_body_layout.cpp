#include "views/markdown/message_body_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {
// MessageMarkdown's geometry.
constexpr double kBlockSpacing = 6;
constexpr double kQuoteFirstInset = 14;
constexpr double kQuoteNestedInset = 10;
constexpr double kQuoteRightInset = 10;
constexpr double kQuotePadding = 6;
constexpr double kListInset = 22;
constexpr double kMarkerGap = 6;
constexpr double kCodePaddingX = 12;
constexpr double kCodePaddingY = 10;
constexpr double kCodeSize = 13;
constexpr double kRuleHeight = 9;
constexpr double kSurfaceRadius = 12;
constexpr double kBodySize = 14.5;

// A text view's document never fetches anything: the only pictures a body names are emoji
// spacers, and a body with any picture is shown by the views.
class MessageBodyDocument : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// The font a text view of the body ends up with: the application font with the family, whole
// pixel size and weight the view names.
QFont messageBodyFont(const QString &family, double pixelSize, int weight)
{
    QFont font = QGuiApplication::font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(qRound(pixelSize)); // as QML rounds a fractional pixel size
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Laid out as a read-only TextEdit lays out its document: no margin, design metrics.
std::shared_ptr<QTextDocument> messageBodyDocument(const QFont &font, QTextOption::WrapMode wrap)
{
    auto document = std::make_shared<MessageBodyDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(wrap);
    option.setUseDesignMetrics(true);
    document->setDefaultTextOption(option);
    document->setDefaultFont(font);
    return document;
}

// The first line's baseline, as the text view reports it.
double messageBodyBaseline(QTextDocument &document, const QFont &font)
{
    const QTextBlock first = document.firstBlock();
    const QTextLayout *layout = first.layout();
    if (layout && layout->lineCount() > 0)
        return layout->position().y() + layout->lineAt(0).y() + layout->lineAt(0).ascent();
    return QFontMetricsF(font).ascent();
}
} // namespace

MessageBodyLayout::MessageBodyLayout(const QList<MarkdownBlock> &blocks, const MessageBodyLook &look, double width)
    : m_blocks(blocks)
{
    double y = 0;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const MarkdownBlock &block = blocks[i];
        if (i > 0)
            y += kBlockSpacing;
        const bool quoted = block.quoteDepth > 0;
        const double quoteInset = quoted ? kQuoteFirstInset + (block.quoteDepth - 1) * kQuoteNestedInset : 0;
        const QPointF at(quoteInset + block.listDepth * kListInset, y + (quoted ? kQuotePadding : 0));
        const double contentWidth = std::max(0.0, width - at.x() - (quoted ? kQuoteRightInset : 0));
        const qsizetype surfaceAt = m_pieces.size();

        double contentHeight = 0;
        double baseline = 0;
        switch (block.kind) {
        case MarkdownBlock::Kind::Code:
            contentHeight = placeCode(block, look, at, contentWidth, &baseline);
            break;
        case MarkdownBlock::Kind::Rule:
            contentHeight = kRuleHeight;
            m_pieces.append({Piece::Kind::Line, QRectF(at.x(), at.y() + std::floor((kRuleHeight - 1) / 2), contentWidth, 1),
                             look.border, 0, {}, {}, {}});
            break;
        case MarkdownBlock::Kind::Image:
            m_needsLiveView = true;
            break;
        default:
            contentHeight = placeText(block, look, quoted ? look.quotedText : look.text, at, contentWidth, &baseline);
            break;
        }
        if (!block.emojis.isEmpty())
            m_needsLiveView = true;

        const double blockHeight = contentHeight + (quoted ? 2 * kQuotePadding : 0);
        if (quoted) {
            // The surface goes under the block's content, the bar on the surface.
            const QRectF surface(0, y, width, blockHeight);
            m_pieces.insert(surfaceAt, {Piece::Kind::Surface, surface, look.quoteBackground, kSurfaceRadius, {}, {}, {}});
            m_pieces.insert(surfaceAt + 1, {Piece::Kind::Bar, QRectF(4, y + 6, 3, blockHeight - 12), look.muted, 1.5, {}, {}, {}});
        }
        if (!block.marker.isEmpty()) {
            const QFont font = messageBodyFont(look.family, block.fontSize > 0 ? block.fontSize : kBodySize, 400);
            const double markerWidth = QFontMetricsF(font).horizontalAdvance(block.marker);
            m_pieces.append({Piece::Kind::Marker, QRectF(at.x() - markerWidth - kMarkerGap, at.y() + baseline, markerWidth, 0),
                             look.marker, 0, {}, font, block.marker});
        }
        y += blockHeight;
    }
    m_height = y;

    for (const Piece &piece : std::as_const(m_pieces)) {
        QRectF r = piece.rect;
        if (piece.kind == Piece::Kind::Marker) {
            const QFontMetricsF metrics(piece.font);
            r = QRectF(r.x(), r.y() - metrics.ascent(), r.width(), metrics.height());
        } else if (piece.kind == Piece::Kind::Text) {
            r.setWidth(std::min(r.width(), piece.document->idealWidth()));
        }
        m_painted = m_painted.united(r);
    }
    m_painted = m_painted.toAlignedRect();
}

MessageBodyLayout::~MessageBodyLayout() = default;

double MessageBodyLayout::placeText(const MarkdownBlock &block, const MessageBodyLook &look, const QColor &color,
                                    const QPointF &at, double width, double *baseline)
{
    const QFont font = messageBodyFont(look.family, block.fontSize > 0 ? block.fontSize : kBodySize,
                                       block.fontWeight > 0 ? block.fontWeight : 400);
    std::shared_ptr<QTextDocument> document = messageBodyDocument(font, QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setHtml(block.html);
    document->setTextWidth(width);
    const double height = document->size().height();
    *baseline = messageBodyBaseline(*document, font);
    m_pieces.append({Piece::Kind::Text, QRectF(at, QSizeF(width, height)), color, 0, std::move(document), {}, {}});
    return height;
}

double MessageBodyLayout::placeCode(const MarkdownBlock &block, const MessageBodyLook &look, const QPointF &at,
                                    double width, double *baseline)
{
    const QFont font = messageBodyFont(QStringLiteral("monospace"), kCodeSize, 400);
    const double textWidth = width - 2 * kCodePaddingX;
    std::shared_ptr<QTextDocument> document = messageBodyDocument(font, QTextOption::WrapAnywhere);
    document->setPlainText(block.text);
    document->setTextWidth(textWidth);
    const double textHeight = document->size().height();
    *baseline = kCodePaddingY + messageBodyBaseline(*document, font);
    const double height = textHeight + 2 * kCodePaddingY;
    m_pieces.append({Piece::Kind::Surface, QRectF(at, QSizeF(width, height)), look.codeBackground, kSurfaceRadius, {}, {}, {}});
    m_pieces.append({Piece::Kind::Text, QRectF(at + QPointF(kCodePaddingX, kCodePaddingY), QSizeF(textWidth, textHeight)),
                     look.code, 0, std::move(document), {}, {}});
    return height;
}

void MessageBodyLayout::paint(QPainter *painter) const
{
    for (const Piece &piece : m_pieces) {
        switch (piece.kind) {
        case Piece::Kind::Text: {
            painter->save();
            painter->translate(piece.rect.topLeft());
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, piece.color);
            piece.document->documentLayout()->draw(painter, context);
            painter->restore();
            break;
        }
        case Piece::Kind::Surface:
        case Piece::Kind::Bar:
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(piece.color);
            painter->drawRoundedRect(piece.rect, piece.radius, piece.radius);
            painter->restore();
            break;
        case Piece::Kind::Line:
            painter->fillRect(piece.rect, piece.color);
            break;
        case Piece::Kind::Marker:
            painter->setFont(piece.font);
            painter->setPen(piece.color);
            painter->drawText(piece.rect.topLeft(), piece.marker);
            break;
        }
    }
}
