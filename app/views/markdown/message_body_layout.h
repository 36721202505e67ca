#pragma once

#include "utils/markdown/markdown_document.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class QTextDocument;

// The look of a message body that the selectable view (MessageMarkdown) takes from the theme.
struct MessageBodyLook {
    QString family; // the interface family the text views name
    QColor text;
    QColor quotedText;
    QColor marker;
    QColor link;
    QColor code;
    QColor codeBackground;
    QColor muted;
    QColor border;
    QColor quoteBackground;
    bool mobile = false;
};

// A message body laid out once for one width, placed exactly as MessageMarkdown places its
// views (block spacing, quote and list insets, code surfaces, markers on the first baseline),
// so a row can paint it in place of the views and swap the views in without a shift.
// Pictures and custom emoji are not painted: `needsLiveView` tells the row to show the views.
class MessageBodyLayout {
public:
    MessageBodyLayout(const QList<MarkdownBlock> &blocks, const MessageBodyLook &look, double width);
    ~MessageBodyLayout();
    MessageBodyLayout(const MessageBodyLayout &) = delete;
    MessageBodyLayout &operator=(const MessageBodyLayout &) = delete;

    double height() const { return m_height; }
    // The part that paints anything (text, surfaces, markers), for a face no wider than needed.
    QRectF paintedRect() const { return m_painted; }
    int blockCount() const { return int(m_blocks.size()); }
    const QList<MarkdownBlock> &blocks() const { return m_blocks; }
    bool needsLiveView() const { return m_needsLiveView; }
    // Paints the body in its own coordinates.
    void paint(QPainter *painter) const;

private:
    struct Piece {
        enum class Kind { Text, Surface, Bar, Line, Marker };
        Kind kind = Kind::Text;
        QRectF rect;
        QColor color;
        double radius = 0;
        std::shared_ptr<QTextDocument> document; // Text
        QFont font;                              // Marker
        QString marker;                          // Marker, drawn on its baseline at rect.topLeft()
    };

    double placeText(const MarkdownBlock &block, const MessageBodyLook &look, const QColor &color, const QPointF &at,
                     double width, double *baseline);
    double placeCode(const MarkdownBlock &block, const MessageBodyLook &look, const QPointF &at, double width,
                     double *baseline);

    QList<MarkdownBlock> m_blocks;
    QList<Piece> m_pieces;
    double m_height = 0;
    QRectF m_painted;
    bool m_needsLiveView = false;
};
