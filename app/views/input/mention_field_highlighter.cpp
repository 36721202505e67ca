#include "views/input/mention_field_highlighter.h"

#include "views/input/mention_text_editing_controller.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <algorithm>

MentionFieldHighlighter::MentionFieldHighlighter(QTextDocument *document, MentionTextEditingController *controller)
    : QSyntaxHighlighter(document), m_controller(controller)
{
}

void MentionFieldHighlighter::highlightBlock(const QString &text)
{
    const qsizetype blockStart = currentBlock().position();
    const qsizetype blockEnd = blockStart + text.size();
    QTextCharFormat mention;
    mention.setForeground(m_controller->mentionColor());
    mention.setBackground(m_controller->mentionBackground());
    mention.setFontWeight(600);
    const qreal fontSize = document()->defaultFont().pixelSize() > 0 ? document()->defaultFont().pixelSize() : 14.5;
    const qreal pictureRoom = qBound<qreal>(18.0, fontSize * 1.35, 24.0) + 4.0;
    for (const MentionFieldRun &run : m_controller->currentRuns()) {
        if (run.end <= blockStart || run.start >= blockEnd)
            continue;
        const int from = int(std::max(run.start, blockStart) - blockStart);
        const int to = int(std::min(run.end, blockEnd) - blockStart);
        if (run.mention) {
            setFormat(from, to - from, mention);
            continue;
        }
        // The first character makes room for the picture; the rest take next to none.
        QTextCharFormat hidden;
        hidden.setForeground(Qt::transparent);
        hidden.setFontPointSize(0.01);
        QTextCharFormat room;
        room.setForeground(Qt::transparent);
        room.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        room.setFontLetterSpacing(pictureRoom - QFontMetricsF(document()->defaultFont()).horizontalAdvance(text.at(from)));
        if (run.start >= blockStart)
            setFormat(from, 1, room);
        const int rest = run.start >= blockStart ? from + 1 : from;
        if (to > rest)
            setFormat(rest, to - rest, hidden);
    }
}
