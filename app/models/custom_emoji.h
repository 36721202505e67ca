#pragma once

#include "models/content_tokens.h"
#include "models/emoji_tag.h"
#include "models/ordered_json.h"
#include "models/timestamp.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <optional>

// An academy's custom emoji. In message content it travels as its tag ("<:name:id>"); people
// type it as its shortcode (":name:"), which is rewritten to the tag before a send.
struct CustomEmoji {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString academyId READ academyIdText CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString assetUrl MEMBER assetUrl CONSTANT)
    Q_PROPERTY(bool isAnimated MEMBER isAnimated CONSTANT)
    Q_PROPERTY(QString tag READ tag CONSTANT)
    Q_PROPERTY(QString shortcode READ shortcode CONSTANT)

public:
    qint64 id = 0;
    qint64 academyId = 0;
    QString name;
    QString assetUrl;
    bool isAnimated = false;
    qint64 creatorId = 0;
    std::optional<QString> academyName;
    std::optional<Timestamp> createdAt;
    std::optional<Timestamp> updatedAt;

    // `academyName`, when given (even empty), wins over the JSON's "academy_name".
    static CustomEmoji fromJson(const QJsonObject &json, const std::optional<QString> &academyName = std::nullopt);
    // The academy name is not written.
    OrderedJson toJson() const;

    QString idText() const { return QString::number(id); }
    QString academyIdText() const { return QString::number(academyId); }
    // Never carries the "|extra" part.
    QString tag() const;
    QString shortcode() const { return u':' + name + u':'; }

    using Lookup = std::function<std::optional<CustomEmoji>(const QString &lowerCaseName)>;

    static std::optional<EmojiTag::Parsed> tryParseTag(QStringView text) { return EmojiTag::parse(text); }
    // Every valid tag in `text` shown as its shortcode.
    static QString displayText(const QString &text);
    // The shortcode of a whole tag, else the trimmed text.
    static QString cleanDisplayEmoji(QStringView text);
    // The identity under which reactions are grouped and queued: "custom:<id>" for a tag, else
    // the trimmed emoji text, so "<:wave:12>" and "<:wave:12|img>" are the same reaction.
    static QString reactionKey(QStringView emoji);
    static ContentTokenizer contentTokens(const QString &content) { return ContentTokenizer(content); }
    // Rewrites shortcodes of known emoji to their tags, except inside code, fences, links and
    // after a backslash; everything else stays byte for byte.
    static QString canonicalizeMessageContent(const QString &content, const Lookup &resolve);

    // Emoji are identified by id alone.
    friend bool operator==(const CustomEmoji &a, const CustomEmoji &b) { return a.id == b.id; }
};

// One academy's custom emoji as the server lists them for the signed-in user.
struct AcademyEmojiGroup {
    qint64 academyId = 0;
    QString academyName;
    QString academyIcon;
    QList<CustomEmoji> emojis;

    static AcademyEmojiGroup fromJson(const QJsonObject &json);
};

Q_DECLARE_METATYPE(CustomEmoji)
