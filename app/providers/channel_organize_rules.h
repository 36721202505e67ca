#pragma once

#include "korvel_app_export.h"
#include "models/category.h"
#include "models/channel.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// The pure rules behind organising an academy's channels: where a drag or a step lands, what a
// channel becomes when it moves to another category, and the body of a channel update.
namespace ChannelOrganizeRules {

// A drag from `oldIndex` to `newIndex` (counted before the removal) in a list of `count`: the
// index after the move, or none when either index falls outside the list.
KORVEL_APP_EXPORT std::optional<int> dragTarget(int count, int oldIndex, int newIndex);
// One step up (-1) or down (+1) from `index`; none when it leaves the list.
KORVEL_APP_EXPORT std::optional<int> stepTarget(int count, int index, int step);

// The learning group that owns a category, as the group store knows it.
struct OwningGroup {
    qint64 id = 0;
    QString name;
    bool isPrivate = false;
    bool isPaid = false;
};

struct MoveInput {
    Channel channel;
    std::optional<Category> sourceCategory;
    std::optional<Category> targetCategory;
    std::optional<OwningGroup> sourceGroup;
    std::optional<OwningGroup> targetGroup;
};

struct MoveDecision {
    std::optional<qint64> groupId;
    std::optional<QString> groupName;
    bool isPrivate = false;
    bool joinedGroup = false;
    bool leftGroup = false;
    bool privacyChanged = false;
};

// Group membership and privacy of a channel moved to another category: it joins the group that
// owns the target category, leaves the group it had through the source category, and turns
// private for a private or paid target and public when it leaves a private place for an open one.
KORVEL_APP_EXPORT MoveDecision decideMove(const MoveInput &input);

// The optional fields of a channel update; only given fields are sent.
struct ChannelUpdate {
    std::optional<QString> name;
    std::optional<QString> topic;
    std::optional<qint64> categoryId;
    bool clearCategory = false;
    std::optional<qint64> groupId;
    bool clearGroup = false;
    std::optional<bool> isPrivate;
    std::optional<qint64> slowmodeSeconds;
    std::optional<qint64> position;
    std::optional<qint64> userLimit;
    std::optional<QString> forumLayout;
    std::optional<bool> forumQaMode;
    std::optional<QString> forumDefaultSort;
    std::optional<bool> forumRequireTag;
    std::optional<QString> forumGuidelines;
};

// The PATCH body: a clear flag sends 0 and wins over a value given with it.
KORVEL_APP_EXPORT QJsonObject updateBody(const ChannelUpdate &update);

} // namespace ChannelOrganizeRules
