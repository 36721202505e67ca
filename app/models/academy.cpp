#include "models/academy.h"

#include "models/json_read.h"

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;

qint64 integer(const QJsonObject &json, QLatin1StringView key, qint64 fallback = 0)
{
    return JsonRead::int64(json.value(key), fallback);
}

QString text(const QJsonObject &json, QLatin1StringView key, const QString &fallback = QString())
{
    return JsonRead::string(json.value(key), fallback);
}

bool boolean(const QJsonObject &json, QLatin1StringView key, bool fallback)
{
    return JsonRead::boolean(json.value(key), fallback);
}

} // namespace

Academy Academy::fromJson(const QJsonObject &json)
{
    Academy a;
    a.id = integer(json, "id"_L1);
    a.name = text(json, "name"_L1);
    a.slug = text(json, "slug"_L1);
    a.description = text(json, "description"_L1);
    a.iconUrl = text(json, "icon_url"_L1);
    a.bannerUrl = text(json, "banner_url"_L1);
    a.ownerId = integer(json, "owner_id"_L1);
    if (const QJsonValue owner = json.value("owner"_L1); owner.isObject())
        a.owner = User::fromJson(owner.toObject());
    a.category = text(json, "category"_L1, u"study-groups"_s);
    a.isRestricted = boolean(json, "is_restricted"_L1, false);
    a.restrictionId = integer(json, "restriction_id"_L1);
    a.restrictionReason = JsonRead::anyAsText(json.value("restriction_reason"_L1));
    a.restrictedUntil = Timestamp::tryFromJson(json.value("restricted_until"_L1));
    a.isPublic = boolean(json, "is_public"_L1, true);
    a.isVerified = boolean(json, "is_verified"_L1, false);
    a.isFeatured = boolean(json, "is_featured"_L1, false);
    a.popularityScore = integer(json, "popularity_score"_L1);
    a.tags = text(json, "tags"_L1);
    a.customBadge = JsonRead::string(JsonRead::first(json, {"custom_badge"_L1, "verification_badge"_L1}), QString());
    a.memberCount = integer(json, "member_count"_L1);
    a.onlineCount = integer(json, "online_count"_L1);
    a.voiceCount = integer(json, "voice_count"_L1);
    a.liveEventCount = integer(json, "live_event_count"_L1);
    a.upcomingEventCount = integer(json, "upcoming_event_count"_L1);
    a.maxMembers = integer(json, "max_members"_L1, 5000);
    a.emeralds = JsonRead::int64(JsonRead::first(json, {"emeralds"_L1, "active_emeralds"_L1, "balance"_L1}), 0);
    a.pendingEmeralds = JsonRead::int64(
        JsonRead::first(json, {"pending_emeralds"_L1, "pending"_L1, "pending_balance"_L1, "escrow_emeralds"_L1}), 0);
    a.shopCommissionPercent = integer(json, "shop_commission_percent"_L1, 10);
    a.inPlatformCustody = boolean(json, "in_platform_custody"_L1, false);
    a.onboardingEnabled = boolean(json, "onboarding_enabled"_L1, false);
    a.gradebookEnabled = boolean(json, "gradebook_enabled"_L1, false);
    a.feedbackEnabled = boolean(json, "feedback_enabled"_L1, true);
    a.newMemberBadgeEnabled = boolean(json, "new_member_badge_enabled"_L1, true);
    a.newMemberDays = std::clamp<qint64>(integer(json, "new_member_days"_L1, 7), 1, 30);

    const std::optional<Timestamp> created = Timestamp::tryFromJson(json.value("created_at"_L1));
    const std::optional<Timestamp> updated = Timestamp::tryFromJson(json.value("updated_at"_L1));
    const Timestamp now = created && updated ? Timestamp() : Timestamp::now();
    a.createdAt = created.value_or(now);
    a.updatedAt = updated.value_or(now);
    return a;
}

OrderedJson Academy::toJson() const
{
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, id);
    o.insert(u"is_restricted"_s, isRestricted);
    o.insert(u"restriction_id"_s, restrictionId);
    o.insert(u"restriction_reason"_s, restrictionReason ? OrderedJson(*restrictionReason) : OrderedJson());
    o.insert(u"restricted_until"_s, timestampJson(restrictedUntil));
    o.insert(u"created_at"_s, createdAt.toIsoString());
    o.insert(u"updated_at"_s, updatedAt.toIsoString());
    o.insert(u"max_members"_s, maxMembers);
    o.insert(u"online_count"_s, onlineCount);
    o.insert(u"voice_count"_s, voiceCount);
    o.insert(u"live_event_count"_s, liveEventCount);
    o.insert(u"upcoming_event_count"_s, upcomingEventCount);
    if (owner)
        o.insert(u"owner"_s, owner->toJson());
    o.insert(u"name"_s, name);
    o.insert(u"slug"_s, slug);
    o.insert(u"description"_s, description);
    o.insert(u"icon_url"_s, iconUrl);
    o.insert(u"banner_url"_s, bannerUrl);
    o.insert(u"owner_id"_s, ownerId);
    o.insert(u"category"_s, category);
    o.insert(u"is_public"_s, isPublic);
    o.insert(u"is_verified"_s, isVerified);
    o.insert(u"is_featured"_s, isFeatured);
    o.insert(u"popularity_score"_s, popularityScore);
    o.insert(u"tags"_s, tags);
    o.insert(u"custom_badge"_s, customBadge);
    o.insert(u"member_count"_s, memberCount);
    o.insert(u"emeralds"_s, emeralds);
    o.insert(u"pending_emeralds"_s, pendingEmeralds);
    o.insert(u"shop_commission_percent"_s, shopCommissionPercent);
    o.insert(u"in_platform_custody"_s, inPlatformCustody);
    o.insert(u"onboarding_enabled"_s, onboardingEnabled);
    o.insert(u"gradebook_enabled"_s, gradebookEnabled);
    o.insert(u"feedback_enabled"_s, feedbackEnabled);
    o.insert(u"new_member_badge_enabled"_s, newMemberBadgeEnabled);
    o.insert(u"new_member_days"_s, newMemberDays);
    return o;
}

Academy Academy::copyWith(const Changes &c) const
{
    Academy a = *this;
    auto apply = [](auto &field, const auto &change) {
        if (change)
            field = *change;
    };
    apply(a.name, c.name);
    apply(a.description, c.description);
    apply(a.iconUrl, c.iconUrl);
    apply(a.bannerUrl, c.bannerUrl);
    apply(a.category, c.category);
    apply(a.isPublic, c.isPublic);
    apply(a.tags, c.tags);
    apply(a.memberCount, c.memberCount);
    apply(a.onlineCount, c.onlineCount);
    apply(a.voiceCount, c.voiceCount);
    apply(a.emeralds, c.emeralds);
    apply(a.pendingEmeralds, c.pendingEmeralds);
    apply(a.onboardingEnabled, c.onboardingEnabled);
    apply(a.gradebookEnabled, c.gradebookEnabled);
    apply(a.feedbackEnabled, c.feedbackEnabled);
    apply(a.newMemberBadgeEnabled, c.newMemberBadgeEnabled);
    apply(a.newMemberDays, c.newMemberDays);
    return a;
}

QStringList Academy::tagList() const
{
    QStringList out;
    for (QStringView piece : QStringView(tags).split(u',')) {
        const QStringView t = piece.trimmed();
        if (!t.isEmpty())
            out.append(t.toString());
    }
    return out;
}

QString Academy::initials() const
{
    if (name.isEmpty())
        return u"?"_s;
    // A whole code point, so a name starting with an emoji or a supplementary letter stays intact.
    const qsizetype length = name.size() > 1 && name.at(0).isHighSurrogate() && name.at(1).isLowSurrogate() ? 2 : 1;
    return name.first(length).toUpper();
}
