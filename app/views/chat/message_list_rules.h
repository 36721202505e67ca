#pragma once

#include "korvel_app_export.h"
#include "providers/message_page_merge.h"

#include <QJsonValue>
#include <QList>
#include <optional>

// The channel list's rules in numbers: grouping, day dividers, when the list counts as away from
// the newest message, when it pages, how it returns to the present and where a jump lands.
// "Pixels" is the distance from the newest message (0 at the bottom, growing toward older ones).
// Messages are newest first: the item at index i sits above i - 1; `older` is the one at i + 1.
class KORVEL_APP_EXPORT MessageListRules {
public:
    static constexpr double awayEnterPx = 200;    // leaving the bottom sets the away flag past this
    static constexpr double awayLeavePx = 80;     // and clears it only below this
    static constexpr double atBottomPx = 40;      // at the bottom: counts clear, the channel is read
    static constexpr double pagingReachPx = 450;  // an older page loads this close to the top
    static constexpr double farReturnPx = 2200;   // a return from further up jumps first...
    static constexpr double farReturnJumpPx = 1400; // ...to here, so the animation stays short
    static constexpr int presentScrollMs = 250;
    static constexpr int jumpScrollMs = 350;
    static constexpr int correctionScrollMs = 150;
    static constexpr double correctionThresholdPx = 48;
    static constexpr double jumpViewportShare = 0.3; // a jump target rests this far above the bottom
    static constexpr int groupWindowMinutes = 5;
    static constexpr double bottomSpacingPx = 8;
    static constexpr double readOnlyBottomSpacingPx = 12;

    // Local calendar day of the reader's time zone.
    static bool isSameLocalDay(const Timestamp &a, const Timestamp &b);
    // A new author header: the oldest loaded message, a new day, another author, or more than
    // five whole minutes after the older message.
    static bool startsGroup(const Message &message, const Message *older);
    // A day divider above the message: at a day change; above the oldest loaded message only
    // when the channel has no older page.
    static bool showsDateDivider(const Message &message, const Message *older, bool hasMore);

    // The away flag with hysteresis: between the two thresholds it keeps its value.
    static bool nextAwayFromBottom(bool away, double pixels);

    struct ScrollActions {
        bool loadMore = false;
        bool clearNewBelow = false;
        bool markRead = false;
        bool operator==(const ScrollActions &) const = default;
    };
    // What one scroll position asks for. `canPage`: a channel is selected, the store reports an
    // older page and is not loading one.
    static ScrollActions onScroll(double pixels, double maxExtent, bool canPage, int newBelowCount, int unreadCount);
    // The list's own scroll notifications: a move toward older messages near the top pages.
    static bool pagesOnScrollUpdate(double delta, double pixels, double maxExtent);

    enum class Arrival { Nothing, ScrollToBottom, CountBelow };
    // New messages at the bottom: one's own returns to the present; others' are counted while
    // the reader is scrolled up, else followed. Nothing without an attached list.
    static Arrival arrivalAction(bool own, bool listAttached, double pixels);

    // The voice side chat follows new messages when they are one's own or it sits at the bottom.
    static bool sideChatFollowsArrival(bool own, double sideChatPixels) { return own || sideChatPixels <= atBottomPx; }
    // The jump-to-present pill shows while the list is away or counts new messages.
    static bool showsJumpPill(bool away, int newBelowCount) { return away || newBelowCount > 0; }

    enum class JumpList { None, SideChat, Channel };
    // The list a jump scrolls: the open side chat's when it is on screen, else the channel list's.
    static JumpList jumpList(bool sideChatOpen, bool sideChatAttached, bool channelListAttached);

    struct PresentScroll {
        std::optional<double> jumpFirstTo; // an instant jump before the animation
        int durationMs = 0;                // 0: jump to the bottom without animating
        bool operator==(const PresentScroll &) const = default;
    };
    static PresentScroll presentScroll(double pixels, bool reduceMotion);
    // The side chat returns without the pre-jump.
    static PresentScroll sideChatPresentScroll(bool reduceMotion) { return {std::nullopt, reduceMotion ? 0 : presentScrollMs}; }

    // An attachment record that shows as a picture or a video (by its MIME type).
    static bool isMediaAttachment(const QJsonValue &record);
    // The estimated height of the message's item, without laying it out.
    static double estimateItemHeight(const Message &message, const Message *older, bool hasMore);
    // The offset of the item at `index`: the items below it, plus the bottom spacing.
    static double estimateOffsetToIndex(const QList<MessagePtr> &messages, int index, bool hasMore);
    // Where a jump scrolls: the estimate less 30 % of the viewport, never below 0. Not clamped
    // to the extent, so the correction can use it once more items are laid out.
    static double jumpTarget(double estimate, double viewportHeight);
    static double clampToExtent(double pixels, double maxExtent);
    // After the jump's animation: the corrected position when the list has drifted more than
    // 48 px from the target (clamped to the possibly grown extent), else none.
    static std::optional<double> jumpCorrection(double unclampedTarget, double maxExtent, double pixels);
};
