#include "views/chat/message_bubble_controller.h"
#include "views/chat/message_bubble_rules.h"
#include "utils/call_format_helper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using BubbleRules = MessageBubbleRules;

User bubbleUser(qint64 id, const QString &username, const QString &displayName = {})
{
    User user;
    user.id = id;
    user.username = username;
    user.displayName = displayName;
    return user;
}

Message bubbleMessage(qint64 id, qint64 authorId, const QString &content)
{
    Message message;
    message.id = id;
    message.userId = authorId;
    message.content = content;
    return message;
}

} // namespace

TEST(MessageBubbleRules, BodyKindFollowsTheContent)
{
    const QString elevenEmoji = QString::fromUtf16(u"😀").repeated(11);
    struct Case {
        QString content;
        BubbleRules::BodyKind kind;
    } cases[] = {
        {QString(), BubbleRules::BodyKind::None},
        {QStringLiteral("👍"), BubbleRules::BodyKind::BigEmoji},
        {QStringLiteral("👍 🎉 😀"), BubbleRules::BodyKind::BigEmoji},
        {elevenEmoji, BubbleRules::BodyKind::Markdown}, // too many to stand alone
        {QStringLiteral("[sticker:7|https://cdn.korvel.uz/s/7.webp|Cat|WEBP|true]"), BubbleRules::BodyKind::Sticker},
        {QStringLiteral("[call:video|missed|0]"), BubbleRules::BodyKind::Call},
        {QStringLiteral("just words"), BubbleRules::BodyKind::Plain},
        {QStringLiteral("some **bold** words"), BubbleRules::BodyKind::Markdown},
        {QStringLiteral("hi @anna"), BubbleRules::BodyKind::Markdown},
    };
    for (const Case &c : cases) {
        const auto state = MessageFormatter::contentState(c.content, MessageFormatContext());
        EXPECT_EQ(BubbleRules::bodyKind(c.content, state), c.kind) << c.content.toStdString();
    }
}

TEST(MessageBubbleRules, BodyTextFallsBackFromFormattedToSanitizedToRaw)
{
    MessageFormatter::ContentState state;
    state.sanitized = QStringLiteral("s");
    state.formatted = QStringLiteral("f");
    EXPECT_EQ(BubbleRules::bodyText(BubbleRules::BodyKind::Markdown, QStringLiteral("r"), state), QStringLiteral("f"));
    EXPECT_EQ(BubbleRules::bodyText(BubbleRules::BodyKind::Plain, QStringLiteral("r"), state), QStringLiteral("s"));
    state.formatted.clear();
    EXPECT_EQ(BubbleRules::bodyText(BubbleRules::BodyKind::Markdown, QStringLiteral("r"), state), QStringLiteral("s"));
    state.sanitized.clear();
    EXPECT_EQ(BubbleRules::bodyText(BubbleRules::BodyKind::Markdown, QStringLiteral("r"), state), QStringLiteral("r"));
    EXPECT_EQ(BubbleRules::bodyText(BubbleRules::BodyKind::Sticker, QStringLiteral("r"), state), QString());
}

TEST(MessageBubbleRules, BigEmojiShrinkAsTheyMultiply)
{
    const int expected[][3] = {{1, 48, 44}, {2, 38, 36}, {3, 34, 32}, {4, 28, 26}, {6, 28, 26}, {7, 24, 22}, {10, 24, 22}};
    for (const auto &row : expected) {
        EXPECT_EQ(BubbleRules::bigEmojiSize(row[0], false), row[1]) << row[0];
        EXPECT_EQ(BubbleRules::bigEmojiSize(row[0], true), row[2]) << row[0];
    }
}

TEST(MessageBubbleRules, AuthorAndNameTakeTheFirstKnownSource)
{
    Member nicknamed;
    nicknamed.userId = 2;
    nicknamed.nickname = QStringLiteral("Nick");
    nicknamed.user = bubbleUser(2, QStringLiteral("member_user"));
    Member plainMember = nicknamed;
    plainMember.nickname.clear();
    const User self = bubbleUser(1, QStringLiteral("me"), QStringLiteral("Me"));
    const User given = bubbleUser(2, QStringLiteral("given"));
    Message message = bubbleMessage(10, 2, QStringLiteral("x"));
    message.user = std::make_shared<User>(bubbleUser(2, QStringLiteral("embedded")));
    const std::optional<User> embedded = *message.user;

    EXPECT_EQ(BubbleRules::effectiveAuthor(true, self, nicknamed, given, message)->username, QStringLiteral("me"));
    EXPECT_EQ(BubbleRules::effectiveAuthor(true, std::nullopt, nicknamed, given, message), std::nullopt);
    EXPECT_EQ(BubbleRules::effectiveAuthor(false, self, plainMember, given, message)->username, QStringLiteral("member_user"));
    EXPECT_EQ(BubbleRules::effectiveAuthor(false, self, std::nullopt, given, message)->username, QStringLiteral("given"));
    EXPECT_EQ(BubbleRules::effectiveAuthor(false, self, std::nullopt, std::nullopt, message)->username, QStringLiteral("embedded"));

    EXPECT_EQ(BubbleRules::effectiveAuthorName(nicknamed, given, embedded), QStringLiteral("Nick"));
    EXPECT_EQ(BubbleRules::effectiveAuthorName(plainMember, given, embedded), QStringLiteral("given"));
    EXPECT_EQ(BubbleRules::effectiveAuthorName(std::nullopt, std::nullopt, embedded), QStringLiteral("embedded"));
    EXPECT_EQ(BubbleRules::effectiveAuthorName(std::nullopt, std::nullopt, std::nullopt), QStringLiteral("Unknown"));
}

TEST(MessageBubbleRules, ReplyPreviewSummarisesTheAnsweredMessage)
{
    const AppLocalizations en(QStringLiteral("en"));
    const User self = bubbleUser(1, QStringLiteral("me"), QStringLiteral("Me"));
    const QJsonObject image{{"url", "https://cdn.korvel.uz/a/cat.png"}, {"file_name", "cat.png"}};
    const QJsonObject document{{"url", "https://cdn.korvel.uz/a/notes.pdf"}, {"file_name", "notes.pdf"}};

    struct Case {
        const char *name;
        QString content;
        QJsonArray attachments;
        BubbleRules::ReplyPreview expected;
    } cases[] = {
        {"text", QStringLiteral("hello"), {}, {QStringLiteral("Me"), QStringLiteral("hello"), BubbleRules::QuoteIcon::None, false}},
        {"one image", QStringLiteral("  "), {image}, {QStringLiteral("Me"), QStringLiteral("cat.png"), BubbleRules::QuoteIcon::Image, true}},
        {"two, first a file", QString(), {document, image},
         {QStringLiteral("Me"), QStringLiteral("2 attachments"), BubbleRules::QuoteIcon::File, true}},
        {"two, first an image", QString(), {image, document},
         {QStringLiteral("Me"), QStringLiteral("2 attachments"), BubbleRules::QuoteIcon::Image, true}},
        {"text wins over files", QStringLiteral("look"), {image},
         {QStringLiteral("Me"), QStringLiteral("look"), BubbleRules::QuoteIcon::None, false}},
    };
    for (const Case &c : cases) {
        Message answered = bubbleMessage(5, 1, c.content);
        answered.attachments = c.attachments;
        EXPECT_EQ(BubbleRules::replyPreview(answered, 1, self, en), c.expected) << c.name;
    }

    Message call = bubbleMessage(6, 3, QStringLiteral("[call:video|missed|0]"));
    const BubbleRules::ReplyPreview callPreview = BubbleRules::replyPreview(call, 1, self, en);
    EXPECT_EQ(callPreview.text, CallFormatHelper::format(call.content, false, en));
    EXPECT_EQ(callPreview.authorName, QString()); // no author: the view says "Someone"

    const AppLocalizations ru(QStringLiteral("ru"));
    Message files = bubbleMessage(7, 1, QString());
    files.attachments = {document, document, document};
    EXPECT_EQ(BubbleRules::replyPreview(files, 1, self, ru).text, QStringLiteral("Вложений: 3"));
}

TEST(MessageBubbleRules, JumpTargetAccentWinsOverMention)
{
    EXPECT_EQ(BubbleRules::accent(false, false), BubbleRules::Accent::None);
    EXPECT_EQ(BubbleRules::accent(false, true), BubbleRules::Accent::Mention);
    EXPECT_EQ(BubbleRules::accent(true, true), BubbleRules::Accent::JumpTarget);
    EXPECT_EQ(BubbleRules::accent(true, false), BubbleRules::Accent::JumpTarget);
}

TEST(MessageBubbleController, MentionsAndReplyQuoteFollowTheInputs)
{
    struct Case {
        QString content;
        bool mentioned;
    } cases[] = {
        {QStringLiteral("hey @here"), true},
        {QStringLiteral("x@everyone"), true},
        {QStringLiteral("hi @annabel"), true}, // the name test has no word boundary
        {QStringLiteral("hi @Bob"), false},
        {QStringLiteral("anna, no at sign"), false},
    };
    qint64 id = 100;
    for (const Case &c : cases) {
        MessageBubbleController controller;
        controller.classBegin();
        Message message = bubbleMessage(++id, 2, c.content);
        controller.setMessage(QVariant::fromValue(message));
        controller.setCurrentUser(QVariant::fromValue(bubbleUser(1, QStringLiteral("anna"))));
        controller.componentComplete();
        EXPECT_EQ(controller.mentioned(), c.mentioned) << c.content.toStdString();
        EXPECT_EQ(controller.accent(), c.mentioned ? QStringLiteral("mention") : QString());
        controller.setIsHighlighted(true);
        EXPECT_EQ(controller.accent(), QStringLiteral("jump"));
    }

    MessageBubbleController controller;
    Message reply = bubbleMessage(200, 2, QStringLiteral("answer"));
    reply.replyToId = 150;
    controller.setMessage(QVariant::fromValue(reply));
    EXPECT_EQ(controller.replyQuote(), QStringLiteral("placeholder")); // the answered message is not loaded
    controller.setReplyToMessage(QVariant::fromValue(bubbleMessage(150, 3, QStringLiteral("question"))));
    EXPECT_EQ(controller.replyQuote(), QStringLiteral("full"));
    EXPECT_EQ(controller.replyPreview(), QStringLiteral("question"));
    EXPECT_EQ(controller.bodyKind(), QStringLiteral("plain"));
}
