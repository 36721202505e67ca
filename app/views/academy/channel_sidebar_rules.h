#pragma once

#include "korvel_app_export.h"
#include "models/channel_group.h"
#include "models/member.h"
#include "providers/group_provider.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The channel sidebar's decisions that read no view: who may organise channels, which groups a
// search or a member without rights sees, the Escape rule of the search field, and the first
// and last marks of the sections.
namespace ChannelSidebarRules {

// The learning-group store as the sidebar asks it; empty functions mean there is no store.
struct GroupLookup {
    std::function<std::optional<LearningGroupInfo>(qint64 groupId)> byId;
    std::function<std::optional<LearningGroupInfo>(qint64 categoryId)> forCategory;
    std::function<std::optional<LearningGroupInfo>(qint64 channelId)> forProtectedChannel;

    bool exists() const { return bool(byId) && bool(forCategory) && bool(forProtectedChannel); }
    static GroupLookup of(const GroupProvider *store);
};

struct Rights {
    bool manageChannels = false;
    bool createChannels = false;
};

// The owner, else a member record with the administrator bit or 0x2; creating adds 0x1000000.
KORVEL_APP_EXPORT Rights rightsOf(qint64 ownerId, std::optional<qint64> userId, const std::optional<Member> &member);
// Managing channels, or the channel belongs to a learning group the user manages.
KORVEL_APP_EXPORT bool canManageChannel(const Rights &rights, const Channel &channel, const GroupLookup &groups);
// The protected channels (a group's announcements or assignments) are never deleted or moved out.
KORVEL_APP_EXPORT bool isProtectedChannel(qint64 channelId, const GroupLookup &groups);

// The learning group of a category for the visibility of an empty category: by its group id,
// then by the category.
KORVEL_APP_EXPORT std::optional<LearningGroupInfo> groupShowingCategory(const Category &category, const GroupLookup &groups);
// The same for offering "create channel" in a category: by the category first, then by its group id.
KORVEL_APP_EXPORT std::optional<LearningGroupInfo> groupCreatingInCategory(const Category &category, const GroupLookup &groups);

// The search text as the sidebar keeps it: trimmed and lower-cased.
KORVEL_APP_EXPORT QString normalizedQuery(const QString &text);
// The groups the sidebar lists for a normalised query.
KORVEL_APP_EXPORT QList<ChannelGroup> filterGroups(const QList<ChannelGroup> &groups, const QString &query,
                                                   const Rights &rights, const GroupLookup &lookup);
// The first channel of the first group that has one (what Enter in the search opens).
KORVEL_APP_EXPORT std::optional<Channel> firstChannel(const QList<ChannelGroup> &groups);

enum class EscapeOutcome { ClearQuery, DropFocus, Ignored };
KORVEL_APP_EXPORT EscapeOutcome escapeOutcome(const QString &query, bool fieldHasFocus);

struct SectionPlace {
    bool isFirst = false;
    bool isLast = false;
};
// While searching every section is both; otherwise the first and last categorised sections are.
KORVEL_APP_EXPORT SectionPlace sectionPlace(const QList<ChannelGroup> &shown, int index, bool searching);

} // namespace ChannelSidebarRules
