#include "views/chat/message_jump_search.h"

MessageJumpSearch::Step MessageJumpSearch::next(const QList<MessagePtr> &messages, qint64 messageId, bool mayHaveOlder,
                                                int pagesLoaded, int *foundIndex)
{
    for (int i = 0; i < messages.size(); ++i) {
        if (messages[i]->id == messageId) {
            if (foundIndex)
                *foundIndex = i;
            return Step::Found;
        }
    }
    // Ids grow with time: one at or above the oldest loaded id is on no older page.
    if (messages.isEmpty() || messageId >= messages.last()->id || !mayHaveOlder || pagesLoaded >= maxPages)
        return Step::GiveUp;
    return Step::LoadOlder;
}

QCoro::Task<MessageJumpSearch::Result> MessageJumpSearch::locate(Pager pager, qint64 messageId)
{
    Result result;
    for (;;) {
        int index = -1;
        const Step step = next(pager.messages(), messageId, pager.mayHaveOlder(), result.pagesLoaded, &index);
        if (step == Step::Found) {
            result.index = index;
            co_return result;
        }
        if (step == Step::GiveUp)
            co_return result;
        co_await pager.loadOlder();
        ++result.pagesLoaded;
        if (!pager.alive()) {
            result.abandoned = true;
            co_return result;
        }
    }
}
