#include "chat_messages.h"
#include "chat_tasks.h"
#include "l10n/app_localizations.h"
#include "utils/manual_app_timer.h"
#include "views/chat/message_composer_state.h"

#include <gtest/gtest.h>

using namespace ChatMessages;
using Outcome = MessageComposerState::SaveOutcome;

namespace {
class MessageComposerStateTest : public ::testing::Test {
protected:
    MessageComposerState::Dependencies deps()
    {
        MessageComposerState::Dependencies d;
        d.isOffline = [this] { return offline; };
        d.emojiLookup = [](const QString &name) -> std::optional<CustomEmoji> {
            if (name != QStringLiteral("wave"))
                return std::nullopt;
            CustomEmoji e;
            e.id = 55;
            e.name = QStringLiteral("wave");
            return e;
        };
        d.view.notify = [this](const QString &text, ToastType type, int) { toasts.append({text, type}); };
        return d;
    }
    // The store's edit: records what it was given and answers `accept` after 100 ms.
    MessageComposerState::EditSender sender()
    {
        return [this](qint64 id, QString content) -> QCoro::Task<bool> {
            sent.append({id, content});
            co_await AppTimer::current().wait(100);
            co_return accept;
        };
    }

    ManualAppTimer timer;
    bool offline = false;
    bool accept = true;
    QList<std::pair<qint64, QString>> sent;
    QList<std::pair<QString, ToastType>> toasts;
    MessageComposerState state{deps()};
    const MessagePtr message = make(9, 1, utc(1, 10, 0), QStringLiteral("hello"));
    const MessagePtr other = make(10, 1, utc(1, 10, 1), QStringLiteral("other"));
};
} // namespace

TEST_F(MessageComposerStateTest, EmptiedOrUnchangedEditsSendNothingAndShortcodesBecomeTags)
{
    for (const QString &text : {QStringLiteral("   "), QStringLiteral(" hello \n")}) {
        state.startEdit(*message);
        state.setEditText(text);
        EXPECT_EQ(*startChatTask(state.saveEdit(sender())), Outcome::Unchanged);
        EXPECT_EQ(state.editingMessage(), std::nullopt);
    }
    EXPECT_TRUE(sent.isEmpty());

    state.startEdit(*message);
    state.setEditText(QStringLiteral("hi :WAVE: `:wave:`"));
    const auto done = startChatTask(state.saveEdit(sender()));
    EXPECT_TRUE(state.isSavingEdit());
    timer.advance(100);
    EXPECT_EQ(*done, Outcome::Saved);
    EXPECT_EQ(sent, (QList<std::pair<qint64, QString>>{{9, QStringLiteral("hi <:wave:55> `:wave:`")}}));
    EXPECT_EQ(state.editingMessageId(), QString());
    EXPECT_FALSE(state.isSavingEdit());
}

TEST_F(MessageComposerStateTest, EditsMadeWhileASaveRunsKeepTheEditorOpen)
{
    state.startEdit(*message);
    state.setEditText(QStringLiteral("first"));
    auto done = startChatTask(state.saveEdit(sender()));
    EXPECT_EQ(*startChatTask(state.saveEdit(sender())), Outcome::Ignored); // one save at a time
    state.setEditText(QStringLiteral("first and more"));
    timer.advance(100);
    EXPECT_EQ(*done, Outcome::SavedStillEditing);
    EXPECT_EQ(state.editText(), QStringLiteral("first and more"));

    // Another edit started meanwhile, even with the same text, stays open.
    state.setEditText(QStringLiteral("second"));
    done = startChatTask(state.saveEdit(sender()));
    state.startEdit(*other);
    state.setEditText(QStringLiteral("second"));
    timer.advance(100);
    EXPECT_EQ(*done, Outcome::SavedStillEditing);
    EXPECT_EQ(state.editingMessageId(), QStringLiteral("10"));
}

TEST_F(MessageComposerStateTest, OfflineAndRefusedSavesKeepEditingWithANotice)
{
    state.startEdit(*message);
    state.setEditText(QStringLiteral("changed"));
    offline = true;
    EXPECT_EQ(*startChatTask(state.saveEdit(sender())), Outcome::Offline);
    EXPECT_TRUE(sent.isEmpty());

    offline = false;
    accept = false;
    const auto done = startChatTask(state.saveEdit(sender()));
    timer.advance(100);
    EXPECT_EQ(*done, Outcome::Failed);
    EXPECT_EQ(state.editText(), QStringLiteral("changed"));
    EXPECT_FALSE(state.isSavingEdit());
    const AppLocalizations l10n = AppLocalizations::current();
    EXPECT_EQ(toasts, (QList<std::pair<QString, ToastType>>{{l10n.offlineActionUnavailable(), ToastType::info},
                                                            {l10n.actionFailedTryAgain(), ToastType::error}}));
}

TEST_F(MessageComposerStateTest, ReplyAndEditExcludeEachOther)
{
    state.startReply(*message);
    EXPECT_EQ(state.replyingToId(), QStringLiteral("9"));
    EXPECT_EQ(state.replyFocusRequest(), 1);
    state.startEdit(*other);
    EXPECT_EQ(state.replyingToId(), QString());

    state.ensureFallbackEditText(QStringLiteral("side chat"));
    state.startReply(*message); // ends the edit and its editors
    EXPECT_EQ(state.editingMessage(), std::nullopt);
    EXPECT_EQ(state.fallbackEditText(), std::nullopt);
    EXPECT_EQ(state.replyFocusRequest(), 2);

    state.finishReplyAfterSend(10); // a send that carried another reply
    EXPECT_EQ(state.replyingToId(), QStringLiteral("9"));
    state.finishReplyAfterSend(9);
    EXPECT_EQ(state.replyingToId(), QString());
}

TEST_F(MessageComposerStateTest, ASaveEndingAfterTheWindowWentDoesNothing)
{
    auto owned = std::make_unique<MessageComposerState>(deps());
    owned->startEdit(*message);
    owned->setEditText(QStringLiteral("late"));
    const auto done = startChatTask(owned->saveEdit(sender()));
    owned.reset();
    timer.advance(100);
    EXPECT_EQ(*done, Outcome::Abandoned);
    EXPECT_TRUE(toasts.isEmpty());
}
