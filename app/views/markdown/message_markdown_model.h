#pragma once

#include "utils/markdown/markdown_document.h"

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The blocks MessageMarkdown draws for one message body, rebuilt when the content, the screen
// class or the colours change: no blocks for a sticker message (the sticker view shows it), and
// the link rows standing in for the body's preview cards. It also answers the view's questions
// about a block: where its emoji spacers stand, which target a tapped link names and what a
// selection copies.
class MessageMarkdownModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(bool mobile READ mobile WRITE setMobile NOTIFY styleChanged)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY styleChanged)
    Q_PROPERTY(QColor codeColor READ codeColor WRITE setCodeColor NOTIFY styleChanged)
    Q_PROPERTY(QColor codeBackground READ codeBackground WRITE setCodeBackground NOTIFY styleChanged)
    Q_PROPERTY(QColor mutedColor READ mutedColor WRITE setMutedColor NOTIFY styleChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY styleChanged)
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY blocksChanged)
    Q_PROPERTY(int rebuilds READ rebuilds NOTIFY blocksChanged)
    Q_PROPERTY(bool sticker READ isSticker NOTIFY blocksChanged)
    Q_PROPERTY(QVariantList embeds READ embeds NOTIFY blocksChanged)

public:
    explicit MessageMarkdownModel(QObject *parent = nullptr);

    QString content() const { return m_content; }
    void setContent(const QString &content);
    bool mobile() const { return m_mobile; }
    void setMobile(bool mobile);
    QColor linkColor() const { return m_linkColor; }
    void setLinkColor(const QColor &c) { setColor(m_linkColor, c); }
    QColor codeColor() const { return m_codeColor; }
    void setCodeColor(const QColor &c) { setColor(m_codeColor, c); }
    QColor codeBackground() const { return m_codeBackground; }
    void setCodeBackground(const QColor &c) { setColor(m_codeBackground, c); }
    QColor mutedColor() const { return m_mutedColor; }
    void setMutedColor(const QColor &c) { setColor(m_mutedColor, c); }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &c) { setColor(m_borderColor, c); }
    QVariantList blocks() const { return m_variant; }
    int rebuilds() const { return m_rebuilds; }
    bool isSticker() const { return m_sticker; }
    QVariantList embeds() const { return m_embeds; }

    void classBegin() override;
    void componentComplete() override;

    // The link target as written for a tapped href of `block`; empty for anything else.
    Q_INVOKABLE QString linkTarget(int block, const QString &href) const;
    // Positions of the spacers (U+FFFC) in a text view's plain text, in order.
    Q_INVOKABLE static QVariantList objectPositions(const QString &plain);
    // What selecting `selected` in `block` copies (the emoji as their shortcodes); `textBefore`
    // is the view's plain text before the selection.
    Q_INVOKABLE QString copyText(int block, const QString &selected, const QString &textBefore) const;
    // copyText onto the system clipboard; returns what was copied.
    Q_INVOKABLE QString copySelection(int block, const QString &selected, const QString &textBefore) const;

    const QList<MarkdownBlock> &blockList() const { return m_blocks; }

signals:
    void contentChanged();
    void styleChanged();
    void blocksChanged();

private:
    void setColor(QColor &field, const QColor &value);
    void rebuild();
    MarkdownStyle style() const;

    QString m_content;
    bool m_mobile = false;
    QColor m_linkColor = QColor(QStringLiteral("#3b82f6"));
    QColor m_codeColor = QColor(QStringLiteral("#e11d48"));
    QColor m_codeBackground = QColor(QStringLiteral("#f1f5f9"));
    QColor m_mutedColor = QColor(QStringLiteral("#64748b"));
    QColor m_borderColor = QColor(QStringLiteral("#cbd5e1"));
    bool m_complete = true; // created from C++ there is no component to wait for
    QList<MarkdownBlock> m_blocks;
    QVariantList m_variant;
    bool m_sticker = false;
    QVariantList m_embeds;
    int m_rebuilds = 0;
};
