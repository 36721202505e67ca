#include "community_backend.h"
#include "l10n/app_localizations.h"
#include "providers/message_notifier_stand_in.h"
#include "providers/message_provider.h"
#include "utils/preference_store.h"

namespace {

constexpr qint64 kSendPathMe = 1200000000000000001;
constexpr qint64 kSendPathGeneral = 1300000000000000002;
constexpr qint64 kSendPathOffTopic = 1300000000000000003;
constexpr qint64 kSendPathReadOnly = 1300000000000000012;
constexpr qint64 kSendPathTextOnly = 1300000000000000013;

// The record the upload service hands back for one stored picture.
QJsonObject sendPathUpload(const QString &name)
{
    return {{QStringLiteral("url"), QStringLiteral("http://127.0.0.1:1/api/v1/files/uploads/") + name},
            {QStringLiteral("filename"), name},
            {QStringLiteral("size"), 4096},
            {QStringLiteral("content_type"), QStringLiteral("image/png")},
            {QStringLiteral("width"), 32},
            {QStringLiteral("height"), 32},
            {QStringLiteral("thumbnail_url"), QJsonValue::Null},
            {QStringLiteral("duration"), QJsonValue::Null}};
}

class MessageSendPathTest : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        MessageProvider::Dependencies deps;
        deps.timer = &timer;
        deps.monotonicMs = [this] { return timer.elapsedMs(); };
        deps.preferences = std::make_shared<MemoryPreferenceStore>();
        deps.notifier = &notices;
        deps.canPerformOnlineAction = [] { return true; };
        provider = std::make_unique<MessageProvider>(std::move(deps));
        User me;
        me.id = kSendPathMe;
        me.username = QStringLiteral("aziz");
        provider->setCurrentUser(me);
    }
    void TearDown() override
    {
        provider.reset();
        CommunityBackend::TearDown();
    }
    // The server's stored copy of a message, as the channel's newest page serves it.
    QJsonObject served(qint64 channelId, qint64 messageId)
    {
        const QJsonArray page = QJsonDocument::fromJson(http(QStringLiteral("/api/v1/channels/%1/messages?limit=100").arg(channelId), "GET")).array();
        for (const QJsonValue &m : page) {
            if (m.toObject().value(QStringLiteral("id")).toInteger() == messageId)
                return m.toObject();
        }
        return {};
    }

    MessageNotifierStandIn notices;
    std::unique_ptr<MessageProvider> provider;
};

TEST_F(MessageSendPathTest, ReplyIdsAndFilesReachTheServerAndTheQuoteIsKept)
{
    runVoid(provider->fetchMessages(kSendPathGeneral));
    MessageListModel *general = provider->model(kSendPathGeneral);
    const Message target = *general->messages().at(3);
    const QJsonArray files{sendPathUpload(QStringLiteral("one.png")), sendPathUpload(QStringLiteral("two.png"))};

    const std::optional<Message> sent = run(provider->sendMessage(kSendPathGeneral, QStringLiteral("with files"), target, target.id, files));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->replyToId, target.id);
    ASSERT_TRUE(sent->replyTo);
    EXPECT_EQ(sent->replyTo->id, target.id);
    EXPECT_EQ(sent->replyTo->content, target.content);
    EXPECT_EQ(sent->attachments, files);
    EXPECT_EQ(general->messages().first()->id, sent->id);
    const QJsonObject stored = served(kSendPathGeneral, sent->id);
    EXPECT_EQ(stored.value(QStringLiteral("reply_to_id")).toInteger(), target.id);
    EXPECT_EQ(stored.value(QStringLiteral("attachments")).toArray(), files);

    // The server quotes only its own channel's messages; the store fills in the quote it was given.
    runVoid(provider->fetchMessages(kSendPathOffTopic));
    const Message elsewhere = *provider->model(kSendPathOffTopic)->messages().first();
    const std::optional<Message> across = run(provider->sendMessage(kSendPathGeneral, QStringLiteral("see there"), elsewhere, elsewhere.id));
    ASSERT_TRUE(across);
    EXPECT_FALSE(served(kSendPathGeneral, across->id).contains(QStringLiteral("reply_to")));
    ASSERT_TRUE(across->replyTo);
    EXPECT_EQ(across->replyTo->id, elsewhere.id);
    EXPECT_FALSE(provider->error());
}

TEST_F(MessageSendPathTest, ARefusedSendKeepsTheServersReasonAndChangesNothing)
{
    struct RefusedSendCase {
        const char *what;
        qint64 channel;
        QJsonArray files;
    } cases[] = {
        {"a read-only channel", kSendPathReadOnly, {}},
        {"files where only text is allowed", kSendPathTextOnly, {sendPathUpload(QStringLiteral("x.png"))}},
    };
    const QString refused = AppLocalizations::current().apiFailure(QStringLiteral("You cannot send messages in this channel"), 403, std::nullopt);
    for (const RefusedSendCase &c : cases) {
        runVoid(provider->fetchMessages(c.channel));
        MessageListModel *list = provider->model(c.channel);
        const int before = list->count();
        EXPECT_FALSE(run(provider->sendMessage(c.channel, QStringLiteral("hi"), std::nullopt, std::nullopt, c.files))) << c.what;
        EXPECT_EQ(provider->error(), refused) << c.what;
        EXPECT_EQ(list->count(), before) << c.what;
    }
    // Text alone is fine where files are not, and a success clears the error.
    EXPECT_TRUE(run(provider->sendMessage(kSendPathTextOnly, QStringLiteral("just text"))));
    EXPECT_FALSE(provider->error());
}

} // namespace
