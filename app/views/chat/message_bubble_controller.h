#pragma once

#include "korvel_app_export.h"
#include "models/member.h"
#include "models/message.h"
#include "models/user.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ChannelMarkupContext;
class QQuickItem;

// The decisions of one message bubble (MessageBubbleRules) over the inputs its list passes:
// the body to show, the author's name, the reply quote, the accent and the mention test. It
// computes once the bubble is complete and again when an input or the markup names change.
class KORVEL_APP_EXPORT MessageBubbleController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant message READ message WRITE setMessage NOTIFY inputsChanged)
    // A ChannelMarkupContext; none tests mentions without the academy's nickname and groups.
    Q_PROPERTY(QObject *markupContext READ markupContextObject WRITE setMarkupContextObject NOTIFY inputsChanged)
    Q_PROPERTY(QVariant currentUser READ currentUser WRITE setCurrentUser NOTIFY inputsChanged)
    // The signed-in user's id as text; the current user's id when empty.
    Q_PROPERTY(QString currentUserId READ currentUserId WRITE setCurrentUserId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant authorMember READ authorMember WRITE setAuthorMember NOTIFY inputsChanged)
    Q_PROPERTY(QVariant authorUser READ authorUser WRITE setAuthorUser NOTIFY inputsChanged)
    // A Message, or a map with "id", "userId", "authorName", "content" and "attachments".
    Q_PROPERTY(QVariant replyToMessage READ replyToMessage WRITE setReplyToMessage NOTIFY inputsChanged)
    Q_PROPERTY(bool isOwn READ isOwn WRITE setIsOwn NOTIFY inputsChanged)
    Q_PROPERTY(bool isHighlighted READ isHighlighted WRITE setIsHighlighted NOTIFY inputsChanged)
    Q_PROPERTY(bool mobile READ mobile WRITE setMobile NOTIFY inputsChanged)

    // "none", "bigEmoji", "sticker", "call", "plain" or "markdown".
    Q_PROPERTY(QString bodyKind READ bodyKind NOTIFY changed)
    Q_PROPERTY(QString bodyText READ bodyText NOTIFY changed)
    Q_PROPERTY(QStringList bigEmoji READ bigEmoji NOTIFY changed)
    Q_PROPERTY(int bigEmojiSize READ bigEmojiSize NOTIFY changed)
    Q_PROPERTY(QString authorName READ authorName NOTIFY changed)
    // The User shown as the author (avatar, name style); undefined when none is known.
    Q_PROPERTY(QVariant author READ author NOTIFY changed)
    // "none", "full" (the answered message is at hand) or "placeholder".
    Q_PROPERTY(QString replyQuote READ replyQuote NOTIFY changed)
    Q_PROPERTY(QString replyAuthorName READ replyAuthorName NOTIFY changed)
    Q_PROPERTY(QString replyPreview READ replyPreview NOTIFY changed)
    // "", "image" or "file".
    Q_PROPERTY(QString replyIcon READ replyIcon NOTIFY changed)
    Q_PROPERTY(bool replyItalic READ replyItalic NOTIFY changed)
    // "", "jump" or "mention".
    Q_PROPERTY(QString accent READ accent NOTIFY changed)
    Q_PROPERTY(bool mentioned READ mentioned NOTIFY changed)
    // The reactions area stays once the message had reactions, so that its removal animates; a
    // new message in the slot starts over.
    Q_PROPERTY(bool showsReactions READ showsReactions NOTIFY changed)
    // One map per reaction: key, emoji, count, mine, description.
    Q_PROPERTY(QVariantList reactionChips READ reactionChips NOTIFY changed)
    // The first three reacting users (User records) and how many there are.
    Q_PROPERTY(QVariantList reactorFaces READ reactorFaces NOTIFY changed)
    Q_PROPERTY(int reactorCount READ reactorCount NOTIFY changed)

public:
    explicit MessageBubbleController(QObject *parent = nullptr);
    ~MessageBubbleController() override;

    QVariant message() const;
    void setMessage(const QVariant &value);
    QObject *markupContextObject() const;
    void setMarkupContextObject(QObject *object);
    QVariant currentUser() const;
    void setCurrentUser(const QVariant &value);
    QString currentUserId() const { return m_currentUserId > 0 ? QString::number(m_currentUserId) : QString(); }
    void setCurrentUserId(const QString &id);
    QVariant authorMember() const;
    void setAuthorMember(const QVariant &value);
    QVariant authorUser() const;
    void setAuthorUser(const QVariant &value);
    QVariant replyToMessage() const;
    void setReplyToMessage(const QVariant &value);
    bool isOwn() const { return m_isOwn; }
    void setIsOwn(bool value);
    bool isHighlighted() const { return m_isHighlighted; }
    void setIsHighlighted(bool value);
    bool mobile() const { return m_mobile; }
    void setMobile(bool value);

    QString bodyKind() const { return m_bodyKind; }
    QString bodyText() const { return m_bodyText; }
    QStringList bigEmoji() const { return m_bigEmoji; }
    int bigEmojiSize() const { return m_bigEmojiSize; }
    QString authorName() const { return m_authorName; }
    QVariant author() const { return m_author ? QVariant::fromValue(*m_author) : QVariant(); }
    QString replyQuote() const { return m_replyQuote; }
    QString replyAuthorName() const { return m_replyAuthorName; }
    QString replyPreview() const { return m_replyPreview; }
    QString replyIcon() const { return m_replyIcon; }
    bool replyItalic() const { return m_replyItalic; }
    QString accent() const { return m_accent; }
    bool mentioned() const { return m_mentioned; }
    bool showsReactions() const { return m_showsReactions; }
    QVariantList reactionChips() const { return m_reactionChips; }
    QVariantList reactorFaces() const { return m_reactorFaces; }
    int reactorCount() const { return m_reactorCount; }

    // Whether the signed-in user gave this reaction: a toggle removes it then.
    Q_INVOKABLE bool hasReaction(const QString &emoji) const;

    // The message's actions for the context menu (sheet false) or the action sheet: maps with
    // value, label, subtitle and destructive. The actions given decide reply, edit and delete.
    Q_INVOKABLE QVariantList menuEntries(bool canReply, bool canEdit, bool canDelete, bool sheet) const;
    // Clipboard writes, each confirmed with a toast while the context is shown.
    Q_INVOKABLE void copyText(QQuickItem *context) const;
    Q_INVOKABLE void copyId(QQuickItem *context) const;
    Q_INVOKABLE void copyLink(QQuickItem *context) const;
    Q_INVOKABLE void copyAttachments(QQuickItem *context) const;

    // The reactions the bar, menu and sheet offer first (recent ones, then defaults; at most 5).
    Q_INVOKABLE static QStringList quickReactions();
    // The emoji's shortcode, for tooltips.
    Q_INVOKABLE static QString shortcodeFor(const QString &emoji);

    // Today, yesterday or the date, each with the time, in the current language.
    Q_INVOKABLE static QString timestampText(const QDateTime &time);

    void classBegin() override;
    void componentComplete() override;

signals:
    void inputsChanged();
    void changed();

private:
    void inputChanged();
    void recompute();
    void recomputeReactions(const Message &message, const QList<Member> &members);
    std::optional<qint64> selfId() const;

    bool m_complete = true; // false only while QML sets the first inputs
    std::optional<Message> m_message;
    QPointer<ChannelMarkupContext> m_markupContext;
    std::optional<User> m_currentUser;
    qint64 m_currentUserId = 0;
    std::optional<Member> m_authorMember;
    std::optional<User> m_authorUser;
    std::optional<Message> m_replyToMessage;
    bool m_isOwn = false;
    bool m_isHighlighted = false;
    bool m_mobile = false;

    QString m_bodyKind = QStringLiteral("none");
    QString m_bodyText;
    QStringList m_bigEmoji;
    int m_bigEmojiSize = 0;
    QString m_authorName;
    std::optional<User> m_author;
    QString m_replyQuote = QStringLiteral("none");
    QString m_replyAuthorName;
    QString m_replyPreview;
    QString m_replyIcon;
    bool m_replyItalic = false;
    QString m_accent;
    bool m_mentioned = false;
    bool m_showsReactions = false;
    QVariantList m_reactionChips;
    QVariantList m_reactorFaces;
    int m_reactorCount = 0;
};
