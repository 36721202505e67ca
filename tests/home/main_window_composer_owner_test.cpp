#include "main_window_fixture.h"
#include "views/chat/message_input_controller.h"
#include "views/chat/staged_attachments.h"
#include "views/home/main_window_composer_owner.h"

#include <QTest>

namespace {
class MainWindowComposerOwnerTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startAndOpenFirstAcademy();
        openChannel(kGeneral);
        owner.setWindow(window.get());
        owner.setProperty("conversationKey", StagedAttachments::channelKey(kGeneral));
        owner.setProperty("targetId", QString::number(kGeneral));
        MessageInputController::Dependencies d;
        d.isOnline = [] { return true; };
        d.emojiLookup = [](const QString &) { return std::nullopt; };
        d.toast = [this](const QString &message) { composerToasts.append(message); };
        d.timer = &timer;
        input = std::make_unique<MessageInputController>(d);
        input->setOwner(&owner);
        input->start(QString());
    }
    void TearDown() override
    {
        input.reset();
        MainWindowFixture::TearDown();
    }
    void type(const QString &text) { input->updateField(text, int(text.size()), int(text.size())); }
    bool sendSettled()
    {
        return QTest::qWaitFor([&] { return !input->isSending(); }, kWaitMs);
    }

    MainWindowComposerOwner owner;
    std::unique_ptr<MessageInputController> input;
    QStringList composerToasts;
};
} // namespace

TEST_F(MainWindowComposerOwnerTest, AComposerSendGoesOutThroughTheWindowWithItsReplyAndDraft)
{
    const QString key = StagedAttachments::channelKey(kGeneral);
    const MessagePtr target = window->messageProvider()->getMessages(kGeneral).constFirst();
    window->startReply(QVariant::fromValue(*target));
    type(QStringLiteral("  from the composer "));
    EXPECT_EQ(window->draftFor(key), QStringLiteral("  from the composer "));
    input->sendNow();
    ASSERT_TRUE(sendSettled());
    EXPECT_EQ(input->text(), QString());
    const MessagePtr newest = window->messageProvider()->getMessages(kGeneral).constFirst();
    EXPECT_EQ(newest->content, QStringLiteral("from the composer"));
    EXPECT_EQ(newest->replyToId, target->id);
    EXPECT_FALSE(window->replyingTo().isValid());
    EXPECT_TRUE(window->draftFor(key).isEmpty());
    EXPECT_TRUE(composerToasts.isEmpty());
}

TEST_F(MainWindowComposerOwnerTest, AWindowWithoutTheChannelRefusesAndTheTextStays)
{
    MainWindowComposerOwner detached;
    EXPECT_FALSE(detached.valid());
    input->setOwner(&detached);
    type(QStringLiteral("nowhere"));
    input->sendNow();
    ASSERT_TRUE(sendSettled());
    EXPECT_EQ(input->text(), QStringLiteral("nowhere"));
    EXPECT_TRUE(composerToasts.isEmpty()) << "a refusal is the owner's to show";
}
