#include "models/user.h"

#include "config/app_theme.h"
#include "l10n/app_localizations.h"
#include "models/json_fields.h"
#include "models/json_read.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <array>

namespace {

using namespace Qt::StringLiterals;

QString trimmedText(const QJsonValue &value)
{
    return JsonRead::anyAsText(value).value_or(QString()).trimmed();
}

// A list field may come as an array or as the JSON text of one (older profiles stored it so).
// The text form falls back to empty on any decoding problem.
QJsonArray listValue(const QJsonValue &value)
{
    if (value.isArray())
        return value.toArray();
    if (!value.isString())
        return {};
    const QString raw = value.toString();
    if (raw.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(raw.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && doc.isArray() ? doc.array() : QJsonArray();
}

QStringList recentList(const QJsonValue &value)
{
    QStringList out;
    const QJsonArray array = listValue(value);
    out.reserve(array.size());
    for (const QJsonValue &element : array) {
        // Nulls and nested containers are no recent item.
        if (auto t = JsonRead::anyAsText(element))
            out.append(*t);
    }
    return out;
}

template <typename Record>
QList<Record> recordList(const QJsonValue &value)
{
    QList<Record> out;
    const QJsonArray array = listValue(value);
    out.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (element.isObject())
            out.append(Record::fromJson(element.toObject()));
    }
    return out;
}

OrderedJson stringArray(const QStringList &list)
{
    OrderedJson::Array out;
    out.reserve(size_t(list.size()));
    for (const QString &s : list)
        out.emplace_back(s);
    return OrderedJson(std::move(out));
}

template <typename Record>
OrderedJson recordArray(const QList<Record> &list)
{
    OrderedJson::Array out;
    out.reserve(size_t(list.size()));
    for (const Record &r : list)
        out.push_back(r.toJson());
    return OrderedJson(std::move(out));
}

OrderedJson optionalText(const std::optional<QString> &value)
{
    return value ? OrderedJson(*value) : OrderedJson();
}

// The accent text of every theme, built on first use.
const std::array<QString, kThemeTypeCount> &accentTable()
{
    static const auto table = [] {
        std::array<QString, kThemeTypeCount> out;
        for (ThemeType type : allThemeTypes())
            out[size_t(type)] = AppTheme::getColors(type).primary.name(QColor::HexRgb).toUpper();
        return out;
    }();
    return table;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

User::User() : createdAt(Timestamp::now()), updatedAt(createdAt) {}

User::User(qint64 id, QString username, QString displayName, Timestamp createdAt, Timestamp updatedAt)
    : id(id), username(std::move(username)), displayName(std::move(displayName)), createdAt(createdAt),
      updatedAt(updatedAt)
{
}

namespace {
// Every key the profile reads, in one table, so a user object is walked once.
enum UserKey : size_t {
    // The keys nearly every user object carries come first.
    kId, kUsername, kDisplayName, kAvatarUrl, kStatus, kTheme, kNameFont, kLanguage, kCreatedAt, kUpdatedAt,
    kBio, kBannerUrl, kManualStatus, kLastSeenAt, kAuthSub, kDemraId, kDemraUsername, kDemraLinked,
    kGoogleEmail, kGoogleSub, kGoogleId, kGoogleLinked, kAppleEmail, kAppleSub, kAppleId, kAppleLinked,
    kIsDisabled, kIsDeleted, kIsAccountDeleted, kDeletedAt, kRestrictionId, kIsRestricted, kRestrictionReason,
    kRestrictedUntil, kEmeralds, kActiveEmeralds, kBalance, kWithdrawableEmeralds, kClearedCreatorEmeralds,
    kPendingEmeralds, kPending, kPendingBalance, kEscrowEmeralds, kRecentEmojis, kRecentReactions,
    kRecentStickers, kRecentGifs, kSocialLinks, kUserKeyCount
};

const JsonFields<kUserKeyCount>::Keys kUserKeys = {
    "id"_L1, "username"_L1, "display_name"_L1, "avatar_url"_L1, "status"_L1, "theme"_L1, "name_font"_L1,
    "language"_L1, "created_at"_L1, "updated_at"_L1, "bio"_L1, "banner_url"_L1, "manual_status"_L1,
    "last_seen_at"_L1, "auth_sub"_L1, "demra_id"_L1, "demra_username"_L1, "demra_linked"_L1, "google_email"_L1,
    "google_sub"_L1, "google_id"_L1, "google_linked"_L1, "apple_email"_L1, "apple_sub"_L1, "apple_id"_L1,
    "apple_linked"_L1, "is_disabled"_L1, "is_deleted"_L1, "is_account_deleted"_L1, "deleted_at"_L1,
    "restriction_id"_L1, "is_restricted"_L1, "restriction_reason"_L1, "restricted_until"_L1, "emeralds"_L1,
    "active_emeralds"_L1, "balance"_L1, "withdrawable_emeralds"_L1, "cleared_creator_emeralds"_L1,
    "pending_emeralds"_L1, "pending"_L1, "pending_balance"_L1, "escrow_emeralds"_L1, "recent_emojis"_L1,
    "recent_reactions"_L1, "recent_stickers"_L1, "recent_gifs"_L1, "social_links"_L1,
};
} // namespace

User User::fromJson(const QJsonObject &json)
{
    const JsonFields<kUserKeyCount> f(json, kUserKeys);
    User u{Unset{}};
    u.id = JsonRead::int64(f[kId], 0);
    u.authSub = trimmedText(f.first(kAuthSub, kDemraId));
    u.username = JsonRead::string(f[kUsername], QString());
    u.displayName = JsonRead::string(f[kDisplayName], QString());
    u.avatarUrl = JsonRead::string(f[kAvatarUrl], QString());
    u.bannerUrl = JsonRead::string(f[kBannerUrl], QString());
    u.bio = JsonRead::string(f[kBio], QString());
    u.status = JsonRead::string(f[kStatus], u"offline"_s);
    u.manualStatus = JsonRead::string(f[kManualStatus]);
    u.theme = JsonRead::string(f[kTheme], u"emeraldDark"_s);
    u.nameFont = JsonRead::string(f[kNameFont], u"default"_s);
    u.language = JsonRead::string(f[kLanguage], u"uz"_s);

    u.demraUsername = JsonRead::string(f[kDemraUsername], QString());
    u.demraId = !u.authSub.isEmpty() ? u.authSub : trimmedText(f[kDemraId]);
    u.demraLinked = JsonRead::flag(f[kDemraLinked]) || !u.authSub.isEmpty() || !u.demraUsername.isEmpty();

    u.googleEmail = JsonRead::string(f[kGoogleEmail], QString());
    const QString googleSubject = trimmedText(f.first(kGoogleSub, kGoogleId));
    u.googleLinked = JsonRead::flag(f[kGoogleLinked]) || !googleSubject.isEmpty() || !u.googleEmail.isEmpty();
    u.googleId = !googleSubject.isEmpty() ? googleSubject : trimmedText(f[kGoogleId]);

    u.appleEmail = JsonRead::string(f[kAppleEmail], QString());
    const QString appleSubject = trimmedText(f.first(kAppleSub, kAppleId));
    u.appleLinked = JsonRead::flag(f[kAppleLinked]) || !appleSubject.isEmpty() || !u.appleEmail.isEmpty();
    u.appleId = !appleSubject.isEmpty() ? appleSubject : trimmedText(f[kAppleId]);

    u.isDisabled = JsonRead::flag(f[kIsDisabled]);
    u.isDeleted = JsonRead::flag(f.first(kIsDeleted, kIsAccountDeleted));
    u.deletedAt = Timestamp::tryFromJson(f[kDeletedAt]);
    u.restrictionId = JsonRead::int64(f[kRestrictionId], 0);
    u.isRestricted = JsonRead::flag(f[kIsRestricted]);
    u.restrictionReason = JsonRead::anyAsText(f[kRestrictionReason]);
    u.restrictedUntil = Timestamp::tryFromJson(f[kRestrictedUntil]);
    u.lastSeenAt = Timestamp::tryFromJson(f[kLastSeenAt]);
    u.createdAt = Timestamp::fromJson(f[kCreatedAt]);
    const QJsonValue updated = f[kUpdatedAt];
    // "updated_at", then "created_at": the latter is already read.
    u.updatedAt = updated.isNull() || updated.isUndefined() ? u.createdAt : Timestamp::fromJson(updated);

    u.emeralds = JsonRead::int64(f.first(kEmeralds, kActiveEmeralds, kBalance), 0);
    u.withdrawableEmeralds = JsonRead::int64(f.first(kWithdrawableEmeralds, kClearedCreatorEmeralds), 0);
    u.pendingEmeralds = JsonRead::int64(f.first(kPendingEmeralds, kPending, kPendingBalance, kEscrowEmeralds), 0);

    u.recentEmojis = recentList(f[kRecentEmojis]);
    u.recentReactions = recentList(f[kRecentReactions]);
    u.recentStickers = recordList<Sticker>(f[kRecentStickers]);
    u.recentGifs = recentList(f[kRecentGifs]);
    u.socialLinks = recordList<SocialLink>(f[kSocialLinks]);
    return u;
}

OrderedJson User::toJson() const
{
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, id);
    o.insert(u"username"_s, username);
    o.insert(u"display_name"_s, displayName);
    o.insert(u"avatar_url"_s, avatarUrl);
    o.insert(u"banner_url"_s, bannerUrl);
    o.insert(u"bio"_s, bio);
    o.insert(u"status"_s, status);
    if (manualStatus)
        o.insert(u"manual_status"_s, *manualStatus);
    o.insert(u"theme"_s, theme);
    o.insert(u"name_font"_s, nameFont);
    o.insert(u"language"_s, language);
    o.insert(u"auth_sub"_s, authSub);
    o.insert(u"demra_linked"_s, demraLinked);
    o.insert(u"demra_id"_s, demraId);
    o.insert(u"demra_username"_s, demraUsername);
    o.insert(u"google_linked"_s, googleLinked);
    o.insert(u"google_id"_s, googleId);
    o.insert(u"google_email"_s, googleEmail);
    o.insert(u"apple_linked"_s, appleLinked);
    o.insert(u"apple_id"_s, appleId);
    o.insert(u"apple_email"_s, appleEmail);
    o.insert(u"is_disabled"_s, isDisabled);
    o.insert(u"is_deleted"_s, isDeleted);
    o.insert(u"deleted_at"_s, timestampJson(deletedAt));
    o.insert(u"restriction_id"_s, restrictionId);
    o.insert(u"is_restricted"_s, isRestricted);
    o.insert(u"restriction_reason"_s, optionalText(restrictionReason));
    o.insert(u"restricted_until"_s, timestampJson(restrictedUntil));
    o.insert(u"last_seen_at"_s, timestampJson(lastSeenAt));
    o.insert(u"created_at"_s, createdAt.toIsoString());
    o.insert(u"updated_at"_s, updatedAt.toIsoString());
    o.insert(u"emeralds"_s, emeralds);
    o.insert(u"withdrawable_emeralds"_s, withdrawableEmeralds);
    o.insert(u"pending_emeralds"_s, pendingEmeralds);
    o.insert(u"recent_emojis"_s, stringArray(recentEmojis));
    o.insert(u"recent_reactions"_s, stringArray(recentReactions));
    o.insert(u"recent_stickers"_s, recordArray(recentStickers));
    o.insert(u"recent_gifs"_s, stringArray(recentGifs));
    o.insert(u"social_links"_s, recordArray(socialLinks));
    return o;
}

User User::copyWith(const Changes &c) const
{
    User u = *this;
    auto apply = [](auto &field, const auto &change) {
        if (change)
            field = *change;
    };
    apply(u.username, c.username);
    apply(u.displayName, c.displayName);
    apply(u.avatarUrl, c.avatarUrl);
    apply(u.bannerUrl, c.bannerUrl);
    apply(u.bio, c.bio);
    apply(u.status, c.status);
    apply(u.theme, c.theme);
    apply(u.nameFont, c.nameFont);
    apply(u.language, c.language);
    apply(u.emeralds, c.emeralds);
    apply(u.withdrawableEmeralds, c.withdrawableEmeralds);
    apply(u.pendingEmeralds, c.pendingEmeralds);
    apply(u.socialLinks, c.socialLinks);
    return u;
}

namespace {
// What fromJson can read from a key; a delta value it cannot read would blank the field.
enum class UserValueKind { Text, Scalar, Integer, Flag, Time, List, Any };

UserValueKind userValueKind(QStringView key)
{
    static const QHash<QString, UserValueKind> kinds = [] {
        QHash<QString, UserValueKind> out;
        const auto add = [&out](UserValueKind kind, std::initializer_list<UserKey> keys) {
            for (UserKey k : keys)
                out.insert(QString(kUserKeys[k]), kind);
        };
        add(UserValueKind::Text, {kUsername, kDisplayName, kAvatarUrl, kBannerUrl, kBio, kStatus, kManualStatus,
                                  kTheme, kNameFont, kLanguage, kDemraUsername, kGoogleEmail, kAppleEmail});
        add(UserValueKind::Scalar, {kAuthSub, kDemraId, kGoogleSub, kGoogleId, kAppleSub, kAppleId,
                                    kRestrictionReason});
        add(UserValueKind::Integer, {kRestrictionId, kEmeralds, kActiveEmeralds, kBalance, kWithdrawableEmeralds,
                                     kClearedCreatorEmeralds, kPendingEmeralds, kPending, kPendingBalance,
                                     kEscrowEmeralds});
        add(UserValueKind::Flag, {kDemraLinked, kGoogleLinked, kAppleLinked, kIsDisabled, kIsDeleted,
                                  kIsAccountDeleted, kIsRestricted});
        add(UserValueKind::Time, {kCreatedAt, kUpdatedAt, kDeletedAt, kRestrictedUntil, kLastSeenAt});
        add(UserValueKind::List, {kRecentEmojis, kRecentReactions, kRecentStickers, kRecentGifs, kSocialLinks});
        return out;
    }();
    return kinds.value(key.toString(), UserValueKind::Any);
}

bool userValueFits(QStringView key, const QJsonValue &value)
{
    switch (userValueKind(key)) {
    case UserValueKind::Text:
        return value.isString();
    case UserValueKind::Scalar:
        return JsonRead::anyAsText(value).has_value();
    case UserValueKind::Integer:
        return JsonRead::int64(value).has_value();
    case UserValueKind::Flag:
        return value.isBool() || value.isDouble() || value.isString();
    case UserValueKind::Time:
        return Timestamp::tryFromJson(value).has_value();
    case UserValueKind::List:
        return value.isArray() || value.isString();
    case UserValueKind::Any:
        return true;
    }
    return true;
}
} // namespace

User User::mergeJson(const QJsonObject &update) const
{
    QJsonObject merged = toJson().toJsonObject();
    for (auto it = update.begin(); it != update.end(); ++it) {
        const QString &key = it.key();
        if (key == "id"_L1 || key == "user_id"_L1)
            continue;
        // Only these four can be cleared by a delta; any other null means "not sent".
        const bool clearable = key == "deleted_at"_L1 || key == "restriction_reason"_L1
            || key == "restricted_until"_L1 || key == "last_seen_at"_L1;
        if (it.value().isNull() && !clearable)
            continue;
        // A value of the wrong kind keeps the held one rather than reading as the default.
        if (!it.value().isNull() && !userValueFits(key, it.value()))
            continue;
        merged.insert(key, it.value());
    }
    merged.insert("id"_L1, id);
    return fromJson(merged);
}

QString User::effectiveName() const
{
    if (isDeleted)
        return deletedAccountText();
    return displayName.isEmpty() ? username : displayName;
}

QString User::initials() const
{
    if (isDeleted)
        return u"?"_s;
    const QString name = effectiveName().trimmed();
    if (name.isEmpty())
        return u"?"_s;
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 && name.at(1).isLowSurrogate() ? 2 : 1;
    return name.first(length).toUpper();
}

UserNameFont User::resolvedNameFont() const
{
    return UserNameFont::fromId(nameFont.trimmed());
}

QFont User::applyNameFont(const QFont &style) const
{
    return resolvedNameFont().applyTo(style);
}

ThemeType User::resolvedThemeType() const
{
    return themeTypeFromName(theme).value_or(ThemeType::emeraldDark);
}

QString User::accentColor() const
{
    return accentTable()[size_t(resolvedThemeType())];
}

QColor User::primaryAccentColor() const
{
    return AppTheme::getColors(resolvedThemeType()).primary;
}

std::optional<QColor> User::parseHexColor(const std::optional<QString> &input)
{
    if (!input)
        return std::nullopt;
    QString hex = *input;
    hex.remove(QLatin1Char('#'));
    hex = hex.trimmed();
    const qsizetype n = hex.size();
    if (n != 3 && n != 6 && n != 8)
        return std::nullopt;
    std::array<int, 8> d{};
    for (qsizetype i = 0; i < n; ++i) {
        d[size_t(i)] = hexDigit(hex.at(i));
        if (d[size_t(i)] < 0)
            return std::nullopt;
    }
    auto byte = [&](int i) { return d[size_t(i)] * 16 + d[size_t(i) + 1]; };
    if (n == 3)
        return QColor(d[0] * 17, d[1] * 17, d[2] * 17, 255);
    if (n == 6)
        return QColor(byte(0), byte(2), byte(4), 255);
    return QColor(byte(2), byte(4), byte(6), byte(0));
}

QString User::deletedAccountText()
{
    return AppLocalizations::current().deletedAccount();
}
