#pragma once

#include "korvel_app_export.h"
#include "models/category.h"
#include "models/channel.h"
#include "models/channel_group.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The move dialog's snapshot: one target per category, first the one for channels without a
// category, each with its channel count, the current mark and its owning learning group; and
// whether the privacy inheritance notice shows. Taken once when the dialog opens.
struct KORVEL_APP_EXPORT MoveChannelTargets {
    struct OwnedGroup {
        qint64 id = 0;
        QString name;
        std::optional<QColor> color;
        bool operator==(const OwnedGroup &) const = default;
    };
    struct GroupLookup {
        std::function<std::optional<OwnedGroup>(qint64 categoryId)> groupForCategory;
        std::function<std::optional<OwnedGroup>(qint64 groupId)> groupById;
    };
    struct Target {
        std::optional<qint64> catId;
        QString name; // empty for the row without a category (the view names it)
        bool isPrivate = false;
        int count = 0;
        std::optional<OwnedGroup> ownedGroup;
        bool isCurrent = false;
        bool operator==(const Target &) const = default;
    };

    QList<Target> targets;
    bool showsInheritNotice = false;

    static MoveChannelTargets snapshot(const Channel &channel, const QList<Category> &categories,
                                       const QList<ChannelGroup> &groups, const GroupLookup &lookup = {});
    static int countForCat(const QList<ChannelGroup> &groups, std::optional<qint64> catId);
};
