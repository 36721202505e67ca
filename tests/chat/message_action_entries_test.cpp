#include "views/chat/message_action_entries.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using Entries = MessageActionEntries;

QStringList valuesOf(const QList<Entries::Entry> &entries)
{
    QStringList out;
    for (const Entries::Entry &e : entries)
        out << e.value;
    return out;
}

const QJsonObject kImage{{"url", "https://cdn.korvel.uz/a/cat.png"}};
const QJsonObject kDocument{{"url", "https://cdn.korvel.uz/a/notes.pdf"}};

} // namespace

TEST(MessageActionEntries, RightsFollowSendAndManagePermissions)
{
    struct Case {
        qint64 permissions;
        bool isOwn;
        Entries::Rights expected;
    } cases[] = {
        {0x40, false, {true, false, false}}, // send only: no delete of others'
        {0x40, true, {true, true, true}},
        {0x00, true, {false, false, true}}, // own message without the send right: delete only
        {0x80, false, {false, false, true}},
        {0xC0, false, {true, false, true}},
        {0x3F, false, {false, false, false}}, // neighbouring bits grant nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(Entries::channelRights(c.permissions, c.isOwn), c.expected) << c.permissions << c.isOwn;
    EXPECT_EQ(Entries::directRights(false), (Entries::Rights{true, false, true}));
    EXPECT_EQ(Entries::directRights(true), (Entries::Rights{true, true, true}));
}

TEST(MessageActionEntries, MenuAndSheetListsFollowContentAndOwnership)
{
    const AppLocalizations en(QStringLiteral("en"));
    const Entries::Rights all{true, true, true};
    struct Case {
        const char *name;
        Entries::Message message;
        QStringList menu;
        QStringList sheet;
    } cases[] = {
        {"own text message",
         {true, all, QStringLiteral("hi"), {}, 0, true},
         {"quick_reactions", "divider", "reply", "edit", "copy_text", "copy_link", "copy_id", "profile", "divider", "delete"},
         {"quick_reactions", "divider", "reply", "edit", "copy_text", "select_text", "copy_link", "profile", "copy_id",
          "divider", "delete"}},
        {"others' picture only, two reactions, no rights",
         {false, {}, QString(), {kImage}, 2, true},
         {"quick_reactions", "divider", "copy_attachments", "copy_link", "copy_id", "profile", "view_reactions", "divider",
          "report"},
         {"quick_reactions", "divider", "copy_attachments", "copy_link", "profile", "view_reactions", "copy_id", "divider",
          "report"}},
        {"others' text and file, may delete: delete before report in the menu, after it in the sheet",
         {false, {false, false, true}, QStringLiteral("see"), {kDocument}, 0, false},
         {"quick_reactions", "divider", "copy_text", "copy_attachments", "copy_link", "copy_id", "divider", "delete", "report"},
         {"quick_reactions", "divider", "copy_text", "copy_attachments", "select_text", "copy_link", "copy_id", "divider",
          "report", "divider", "delete"}},
        {"own empty message still copies its text, no divider without delete",
         {true, {}, QStringLiteral("  "), {}, 0, false},
         {"quick_reactions", "divider", "copy_text", "copy_link", "copy_id"},
         {"quick_reactions", "divider", "copy_text", "copy_link", "copy_id"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(valuesOf(Entries::menuEntries(c.message, en)), c.menu) << c.name;
        EXPECT_EQ(valuesOf(Entries::sheetEntries(c.message, en)), c.sheet) << c.name;
    }
}

TEST(MessageActionEntries, LabelsIconsAndLink)
{
    const AppLocalizations en(QStringLiteral("en"));
    EXPECT_EQ(Entries::copyAttachmentsLabel({kImage}, en), QStringLiteral("Copy image"));
    EXPECT_EQ(Entries::copyAttachmentsLabel({kDocument}, en), QStringLiteral("Copy file"));
    EXPECT_EQ(Entries::copyAttachmentsLabel({kImage, kDocument, kImage}, en), QStringLiteral("Copy all files (3)"));
    EXPECT_EQ(Entries::copyAttachmentsLabel({kImage, kDocument, kImage}, AppLocalizations(QStringLiteral("ru"))),
              QStringLiteral("Копировать все файлы (3)"));
    EXPECT_EQ(Entries::copyAttachmentsLabel({QJsonValue(42)}, en), QStringLiteral("Copy file")); // unreadable counts as a file

    EXPECT_NE(Entries::iconFor(QStringLiteral("copy_attachments"), {kImage}), Entries::iconFor(QStringLiteral("copy_text"), {}));
    EXPECT_EQ(Entries::iconFor(QStringLiteral("copy_attachments"), {kDocument}), Entries::iconFor(QStringLiteral("copy_text"), {}));

    Entries::Message withReactions{false, {}, QStringLiteral("x"), {}, 2, false};
    const auto menu = Entries::menuEntries(withReactions, en);
    const auto reactions = std::find_if(menu.begin(), menu.end(), [](const auto &e) { return e.value == "view_reactions"; });
    ASSERT_NE(reactions, menu.end());
    EXPECT_EQ(reactions->label, QStringLiteral("View reactions (2)"));

    EXPECT_EQ(Entries::messageLink(QStringLiteral("https://korvel.uz/"), 7, 1200000000000000123),
              QStringLiteral("https://korvel.uz/channels/7/messages/1200000000000000123"));
}
