#pragma once

#include "korvel_app_export.h"
#include "models/custom_emoji.h"
#include "models/emoji_tag.h"
#include "utils/markup/field_highlight_pattern.h"
#include "views/input/mention_emoji_tokens.h"
#include "views/input/mention_edit_reconciler.h"
#include "views/input/mention_field_highlighter.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class FrameSeam;
class QuickFrameSeam;

// The text controller of a message field (a TextArea/TextEdit given as `field`): highlights
// mentions, channel references, time tags, event references and message links through a
// syntax highlighter on the field's document, draws custom emoji tags and known custom emoji
// shortcodes as pictures (the document keeps the stored text; the view overlays `emojiRuns`),
// keeps those emoji whole when an edit cuts into one, and keeps the caret out of them.
class KORVEL_APP_EXPORT MentionTextEditingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(QColor mentionColor READ mentionColor WRITE setMentionColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor mentionBackground READ mentionBackground WRITE setMentionBackground NOTIFY paletteChanged)
    Q_PROPERTY(QVariantList emojiRuns READ emojiRuns NOTIFY runsChanged)
    Q_PROPERTY(QVariantList mentionRuns READ mentionRuns NOTIFY runsChanged)
    Q_PROPERTY(int repaintCount READ repaintCount NOTIFY repainted)
    Q_PROPERTY(bool disposed READ disposed NOTIFY disposedChanged)

public:
    using EmojiById = MentionEmojiTokens::EmojiById;
    using EmojiByName = MentionEmojiTokens::EmojiByName;

    explicit MentionTextEditingController(QObject *parent = nullptr);
    ~MentionTextEditingController() override;

    QQuickItem *field() const { return m_field; }
    void setField(QQuickItem *field);

    // The value setter: stores `next` after the atomic-token rules and returns what was stored.
    MentionEditValue setValue(const MentionEditValue &next);
    const MentionEditValue &value() const { return m_value; }

    // Replaces the name lists; the pattern is compiled again only when the names changed.
    void setContext(const QList<Channel> &channels, const QList<MarkupEvent> &events, const QList<Member> &members,
                    const QList<Role> &roles, const QList<MarkupGroup> &academyGroups = {});
    // The same from the view: lists of records or of plain objects with name fields.
    Q_INVOKABLE void updateContext(const QVariantList &channels, const QVariantList &events, const QVariantList &members,
                                   const QVariantList &roles);
    quint64 patternCompilations() const { return m_compilations; }

    // The custom emoji tags and known custom emoji shortcodes outside code, in text order.
    QList<MentionFieldRun> findEmojiTokens(const QString &text) const;
    // What the field draws specially, sorted: mention runs, then emoji runs that overlap no
    // mention run (and, while composing, not the composing range).
    QList<MentionFieldRun> runs(const MentionEditValue &value) const;

    // What goes to the send: the text trimmed, shortcodes of known custom emoji as their tags.
    Q_INVOKABLE QString canonicalText(const QString &text) const;

    // Custom emoji changed: one repaint after the next frame, however many changes come first.
    void onMediaChanged();
    Q_INVOKABLE void dispose();
    bool disposed() const { return m_disposed; }

    // Seams for tests.
    void setEmojiLookups(EmojiById byId, EmojiByName byName);
    void setFrameSeam(FrameSeam *seam) { m_frames = seam; }

    QColor mentionColor() const { return m_mentionColor; }
    void setMentionColor(const QColor &color);
    QColor mentionBackground() const { return m_mentionBackground; }
    void setMentionBackground(const QColor &color);
    QVariantList emojiRuns() const;
    QVariantList mentionRuns() const;
    int repaintCount() const { return m_repaints; }

    // The highlighter's view of the runs for the current text.
    const QList<MentionFieldRun> &currentRuns() const { return m_runs; }

signals:
    void fieldChanged();
    void paletteChanged();
    void runsChanged();
    void repainted();
    void disposedChanged();

private slots:
    void scheduleSync();

private:
    void syncFromField();
    void writeToField(const MentionEditValue &value);
    void refreshRuns();
    QList<MentionAtomicRange> atomicRanges(const QString &text) const;

    QPointer<QQuickItem> m_field;
    MentionEditValue m_value;
    FieldHighlightNames m_names;
    std::optional<QRegularExpression> m_pattern;
    quint64 m_compilations = 0;
    QList<MentionFieldRun> m_runs;
    EmojiById m_byId;
    EmojiByName m_byName;
    FrameSeam *m_frames = nullptr;
    std::unique_ptr<QuickFrameSeam> m_ownFrames;
    QPointer<MentionFieldHighlighter> m_highlighter; // owned by the field's document
    QColor m_mentionColor{0x58, 0x65, 0xF2};
    QColor m_mentionBackground{0x58, 0x65, 0xF2, 0x26};
    QMetaObject::Connection m_mediaConnection;
    bool m_syncPending = false;
    bool m_writing = false;
    bool m_refreshPending = false;
    bool m_disposed = false;
    int m_repaints = 0;
};
