#pragma once

#include "config/theme_type.h"
#include "config/user_name_font.h"
#include "models/ordered_json.h"
#include "models/social_link.h"
#include "models/sticker.h"
#include "models/timestamp.h"

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <optional>

// The account and profile of one person, as the server sends it everywhere a person appears
// (own profile, members, message authors, friends, USER_UPDATE deltas). A value: changes make
// a new record through copyWith or mergeJson.
struct User {
    Q_GADGET
    QML_VALUE_TYPE(user)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl CONSTANT)
    Q_PROPERTY(QString bannerUrl MEMBER bannerUrl CONSTANT)
    Q_PROPERTY(QString bio MEMBER bio CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QString manualStatus READ manualStatusText CONSTANT)
    Q_PROPERTY(QString theme MEMBER theme CONSTANT)
    Q_PROPERTY(QString nameFont MEMBER nameFont CONSTANT)
    Q_PROPERTY(QString language MEMBER language CONSTANT)
    Q_PROPERTY(bool isDisabled MEMBER isDisabled CONSTANT)
    Q_PROPERTY(bool isDeleted MEMBER isDeleted CONSTANT)
    Q_PROPERTY(bool isRestricted MEMBER isRestricted CONSTANT)
    Q_PROPERTY(QString effectiveName READ effectiveName CONSTANT)
    Q_PROPERTY(QString initials READ initials CONSTANT)
    Q_PROPERTY(bool hasSocialLinks READ hasSocialLinks CONSTANT)
    Q_PROPERTY(QString accentColor READ accentColor CONSTANT)
    Q_PROPERTY(QColor primaryAccentColor READ primaryAccentColor CONSTANT)
    Q_PROPERTY(QString emeralds READ emeraldsText CONSTANT)

public:
    qint64 id = 0;
    QString authSub; // the sign-in subject ("auth_sub", else "demra_id")
    QString username;
    QString displayName;
    QString avatarUrl;
    QString bannerUrl;
    QString bio;
    QString status = QStringLiteral("offline");
    std::optional<QString> manualStatus;
    QString theme = QStringLiteral("emeraldDark");
    QString nameFont = QStringLiteral("default");
    QString language = QStringLiteral("uz");
    bool demraLinked = false;
    QString demraId;
    QString demraUsername;
    bool googleLinked = false;
    QString googleId;
    QString googleEmail;
    bool appleLinked = false;
    QString appleId;
    QString appleEmail;
    bool isDisabled = false;
    bool isDeleted = false;
    std::optional<Timestamp> deletedAt;
    qint64 restrictionId = 0;
    bool isRestricted = false;
    std::optional<QString> restrictionReason;
    std::optional<Timestamp> restrictedUntil;
    std::optional<Timestamp> lastSeenAt;
    Timestamp createdAt; // the current instant when not given
    Timestamp updatedAt;
    qint64 emeralds = 0;
    qint64 withdrawableEmeralds = 0;
    qint64 pendingEmeralds = 0;
    QStringList recentEmojis;
    QStringList recentReactions;
    QList<Sticker> recentStickers;
    QStringList recentGifs;
    QList<SocialLink> socialLinks;

    // Placeholder records for people known only by id and name; every other field keeps its default.
    User();
    User(qint64 id, QString username, QString displayName, Timestamp createdAt, Timestamp updatedAt);

    // Never fails: an id that is missing or not a number reads as 0, a field of the wrong kind
    // reads as its default.
    static User fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    // The fields copyWith can replace; an unset one keeps the current value.
    struct Changes {
        std::optional<QString> username;
        std::optional<QString> displayName;
        std::optional<QString> avatarUrl;
        std::optional<QString> bannerUrl;
        std::optional<QString> bio;
        std::optional<QString> status;
        std::optional<QString> theme;
        std::optional<QString> nameFont;
        std::optional<QString> language;
        std::optional<qint64> emeralds;
        std::optional<qint64> withdrawableEmeralds;
        std::optional<qint64> pendingEmeralds;
        std::optional<QList<SocialLink>> socialLinks;
    };
    // user.copyWith({.displayName = name})
    User copyWith(const Changes &changes) const;
    // Applies a partial server object (USER_UPDATE and similar deltas); the id never changes.
    User mergeJson(const QJsonObject &update) const;

    QString idText() const { return QString::number(id); }
    QString manualStatusText() const { return manualStatus.value_or(QString()); }
    QString emeraldsText() const { return QString::number(emeralds); }

    // The name to show: the deleted-account text, else the display name, else the username.
    QString effectiveName() const;
    // One upper-case character (a whole code point) for avatars without a picture, or "?".
    QString initials() const;
    bool hasSocialLinks() const { return !socialLinks.isEmpty(); }

    UserNameFont resolvedNameFont() const;
    QFont applyNameFont(const QFont &style) const;

    // The theme `theme` names; an unknown name (the match is case-sensitive) gives emerald dark.
    ThemeType resolvedThemeType() const;
    // "#RRGGBB" of the resolved theme's primary colour.
    QString accentColor() const;
    QColor primaryAccentColor() const;

    // "#rgb", "#rrggbb" or "#aarrggbb" (any number of "#", surrounding space allowed); none otherwise.
    static std::optional<QColor> parseHexColor(const std::optional<QString> &text);

    // The deleted-account text in the current language.
    static QString deletedAccountText();

private:
    // Leaves the times at the epoch; fromJson sets them (saves a clock read per record).
    struct Unset {};
    explicit User(Unset) {}
};

Q_DECLARE_METATYPE(User)
