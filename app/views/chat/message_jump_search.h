#pragma once

#include "korvel_app_export.h"
#include "providers/message_page_merge.h"

#include <QCoroTask>
#include <functional>
#include <optional>

// Finding a message to jump to: in the loaded messages, else in at most four older pages.
class KORVEL_APP_EXPORT MessageJumpSearch {
public:
    static constexpr int maxPages = 4;

    enum class Step { Found, LoadOlder, GiveUp };
    // One look at the messages (newest first). `mayHaveOlder`: the store has not recorded that
    // no older page exists (direct messages: it has recorded that one does).
    static Step next(const QList<MessagePtr> &messages, qint64 messageId, bool mayHaveOlder, int pagesLoaded,
                     int *foundIndex = nullptr);

    // The store the search pages through, read again after every wait.
    struct Pager {
        std::function<QList<MessagePtr>()> messages;
        std::function<bool()> mayHaveOlder;
        std::function<QCoro::Task<void>()> loadOlder;
        std::function<bool()> alive; // false: the window went away meanwhile
    };
    struct Result {
        std::optional<int> index; // none: not found
        int pagesLoaded = 0;
        bool abandoned = false;   // the window went away while a page loaded
    };
    static QCoro::Task<Result> locate(Pager pager, qint64 messageId);
};
