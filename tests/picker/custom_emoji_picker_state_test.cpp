#include "services/twemoji_service.h"
#include "utils/manual_app_timer.h"
#include "views/chat/custom_emoji_picker_state.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

CustomEmoji customEmoji(qint64 id, const QString &name, qint64 academy, bool animated = false)
{
    CustomEmoji emoji;
    emoji.id = id;
    emoji.name = name;
    emoji.academyId = academy;
    emoji.assetUrl = QStringLiteral("https://m/") + name + QStringLiteral(".png");
    emoji.isAnimated = animated;
    return emoji;
}

Sticker sticker(qint64 id, const QString &name)
{
    Sticker s;
    s.id = id;
    s.name = name;
    s.assetUrl = QStringLiteral("https://m/s") + QString::number(id) + QStringLiteral(".webp");
    return s;
}

// Two academies with emoji (one empty group in between), one with stickers, and recent lists.
struct PickerData {
    QList<AcademyEmojiGroup> emojiGroups{{7, "Maths", "", {customEmoji(11, "heart_eyes", 7), customEmoji(12, "wave", 7, true)}},
                                         {9, "Empty", "", {}},
                                         {8, "Art", "", {customEmoji(21, "heart_eyes", 8)}}};
    QList<AcademyStickerGroup> stickerGroups{{7, "Maths", "", {sticker(31, "Cat"), sticker(32, "Dog")}}};
    QStringList recentEmojis{u"\U0001F525"_qs, "<:wave:12>", "<a:gone:99|https://m/gone.gif>", ":heart_eyes:", "not an emoji"};
    QStringList recentReactions{u"\U0001F44D"_qs};
    QList<Sticker> recentStickers;
    QStringList recorded;

    EmojiPickerSource source()
    {
        EmojiPickerSource s;
        s.emojiGroups = [this] { return emojiGroups; };
        s.stickerGroups = [this] { return stickerGroups; };
        s.recentEmojis = [this](bool reactions) { return reactions ? recentReactions : recentEmojis; };
        s.recentStickers = [this] { return recentStickers; };
        s.searchEmojis = [this](const QString &q) {
            QList<CustomEmoji> found;
            for (const auto &g : emojiGroups)
                for (const auto &e : g.emojis)
                    if (e.name.contains(q, Qt::CaseInsensitive))
                        found.append(e);
            return found;
        };
        s.searchStickers = [this](const QString &q) {
            QList<Sticker> found;
            for (const auto &g : stickerGroups)
                for (const auto &x : g.stickers)
                    if (x.name.contains(q, Qt::CaseInsensitive))
                        found.append(x);
            return found;
        };
        s.emojiById = [this](qint64 id) -> std::optional<CustomEmoji> {
            for (const auto &g : emojiGroups)
                for (const auto &e : g.emojis)
                    if (e.id == id)
                        return e;
            return std::nullopt;
        };
        s.emojiByName = [this](const QString &name) -> std::optional<CustomEmoji> {
            for (const auto &g : emojiGroups)
                for (const auto &e : g.emojis)
                    if (e.name.toLower() == name)
                        return e;
            return std::nullopt;
        };
        s.recordEmoji = [this](const QString &text, bool reaction) { recorded.append((reaction ? "r:" : "e:") + text); };
        s.recordSticker = [this](const Sticker &st) {
            recorded.append("s:" + st.idText());
            recentStickers.prepend(st);
        };
        return s;
    }
};

QStringList column(PickerCellsModel *model, const char *key)
{
    QStringList values;
    for (int i = 0; i < model->rowCount(); ++i)
        values.append(model->row(i).value(key).toString());
    return values;
}

class PickerStateTest : public ::testing::Test {
protected:
    ManualAppTimer timer;
    PickerData data;
    std::unique_ptr<CustomEmojiPickerState> state = std::make_unique<CustomEmojiPickerState>(data.source(), timer);
};

} // namespace

TEST_F(PickerStateTest, CategoriesRecentAcademiesWithEmojiThenTheCatalogue)
{
    QStringList ids;
    for (const auto &entry : state->emojiCategoryEntries())
        ids.append(entry.id());
    EXPECT_EQ(ids, (QStringList{"recent", "academy:academy_7", "academy:academy_8", "unicode:Smileys", "unicode:Gestures",
                                "unicode:Hearts & Symbols", "unicode:Animals & Nature", "unicode:Food & Drink",
                                "unicode:Activities & Places", "unicode:Objects"}));
    EXPECT_EQ(state->emojiCategories().at(1).toMap().value("initial"), "M");
}

TEST_F(PickerStateTest, RecentEntriesResolveOrAreSkipped)
{
    // Catalogue emoji, a loaded tag, an unknown tag rebuilt from itself, a custom shortcode; the
    // last entry is nothing and is left out.
    EXPECT_EQ(column(state->emojiItems(), "emoji"),
              (QStringList{u"\U0001F525"_qs, "<a:wave:12>", "<a:gone:99>", "<:heart_eyes:11>"}));
    EXPECT_EQ(state->emojiItems()->row(1).value("academyName"), "Maths");
    EXPECT_EQ(state->emojiItems()->row(2).value("pictureUrl"), "https://m/gone.gif");

    CustomEmojiPickerState reactions(data.source(), timer);
    reactions.setReactionMode(true);
    EXPECT_EQ(column(reactions.emojiItems(), "emoji"), QStringList{u"\U0001F44D"_qs});
}

TEST_F(PickerStateTest, SearchWaitsForAPauseAndClearsAtOnce)
{
    QSignalSpy jumps(state.get(), &CustomEmojiPickerState::gridJumpRequested);
    state->setEmojiSearchText("hea");
    state->setEmojiSearchText("");
    timer.advance(200);
    EXPECT_EQ(state->appliedEmojiQuery(), ""); // typed and deleted within the pause
    EXPECT_EQ(jumps.count(), 0);

    state->setEmojiSearchText(" heart ");
    timer.advance(89);
    EXPECT_EQ(state->appliedEmojiQuery(), "");
    timer.advance(1);
    EXPECT_EQ(state->appliedEmojiQuery(), "heart");
    EXPECT_EQ(jumps.count(), 1);
    // Custom matches first, in group order, each with its own academy; then the catalogue.
    const QStringList keys = column(state->emojiItems(), "key");
    ASSERT_GE(keys.size(), 3);
    EXPECT_EQ(keys.mid(0, 2), (QStringList{"custom_11", "custom_21"}));
    EXPECT_EQ(state->emojiItems()->row(1).value("academyName"), "Art");
    EXPECT_EQ(keys.size(), 2 + TwemojiService::search("heart").size());

    state->setEmojiSearchText("");
    EXPECT_EQ(state->appliedEmojiQuery(), ""); // no pause
    EXPECT_EQ(state->selectedEmojiCategoryId(), "recent");
    EXPECT_EQ(jumps.count(), 2);
}

TEST_F(PickerStateTest, EscapeUndoesSearchThenCategoryThenNothing)
{
    ASSERT_TRUE(state->selectEmojiCategory(3));
    EXPECT_EQ(state->selectedEmojiCategoryId(), "unicode:Smileys");
    EXPECT_FALSE(state->selectEmojiCategory(3)); // the same chip again
    state->setEmojiSearchText("cat");
    timer.advance(90);
    EXPECT_FALSE(state->canLeave());

    EXPECT_TRUE(state->unwindSearch());
    EXPECT_EQ(state->emojiSearchText(), "");
    EXPECT_EQ(state->selectedEmojiCategoryId(), "unicode:Smileys");
    EXPECT_TRUE(state->unwindSearch());
    EXPECT_EQ(state->selectedEmojiCategoryId(), "recent");
    EXPECT_TRUE(state->canLeave());
    EXPECT_FALSE(state->unwindSearch());
}

TEST_F(PickerStateTest, MediaChangesRenameTheDataAndFallBackToRecent)
{
    ASSERT_TRUE(state->selectEmojiCategory(2)); // Art
    state->hoverEmoji(0, true);
    ASSERT_FALSE(state->hoveredEmoji().isEmpty());
    const QString before = state->emojiGridSignature();

    data.emojiGroups.removeLast(); // the user left Art
    state->onMediaStateChanged();
    EXPECT_TRUE(state->hoveredEmoji().isEmpty());
    EXPECT_EQ(state->selectedEmojiCategoryId(), "recent");
    EXPECT_EQ(state->selectedEmojiCategoryIndex(), 0);
    EXPECT_NE(state->emojiGridSignature(), before);
}

TEST_F(PickerStateTest, HoverLeavingOneCellKeepsTheNextCellsPreview)
{
    state->hoverEmoji(0, true);
    state->hoverEmoji(1, true);
    state->hoverEmoji(0, false);
    EXPECT_EQ(state->hoveredEmoji().value("key"), "custom_12");
    state->hoverEmoji(1, false);
    EXPECT_TRUE(state->hoveredEmoji().isEmpty());
}

TEST_F(PickerStateTest, PicksAreRecordedAsEmojiOrReactionsAndReported)
{
    QSignalSpy picked(state.get(), &CustomEmojiPickerState::emojiSelected);
    state->selectEmoji(1); // animated custom emoji: its animated tag
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.first().first().toString(), "<a:wave:12>");

    CustomEmojiPickerState reactions(data.source(), timer);
    reactions.setReactionMode(true);
    reactions.selectEmoji(0);
    EXPECT_EQ(data.recorded, (QStringList{"e:<a:wave:12>", u"r:\U0001F44D"_qs}));
}

TEST_F(PickerStateTest, StickerSelectionIsHeldById)
{
    EXPECT_EQ(state->selectedStickerCategoryId(), "academy:7");
    EXPECT_EQ(column(state->stickerItems(), "name"), (QStringList{"Cat", "Dog"}));
    QSignalSpy picked(state.get(), &CustomEmojiPickerState::stickerSelected);
    state->selectSticker(1);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.first().first().value<Sticker>().id, 32);

    state->onMediaStateChanged(); // the recent group now comes first
    EXPECT_EQ(state->stickerCategories().first().toMap().value("id"), "recent");
    EXPECT_EQ(state->selectedStickerCategoryId(), "academy:7");
    EXPECT_EQ(state->selectedStickerCategoryIndex(), 1);

    state->selectTab(CustomEmojiPickerState::Stickers); // stickers off: no such tab
    EXPECT_EQ(state->currentTab(), CustomEmojiPickerState::Emojis);
    state->setStickersEnabled(true);
    ASSERT_TRUE(state->selectTab(CustomEmojiPickerState::Stickers));
    EXPECT_FALSE(state->canLeave());
    EXPECT_TRUE(state->unwindSearch());
    EXPECT_EQ(state->selectedStickerCategoryId(), "recent");
    EXPECT_FALSE(state->unwindSearch());
}

TEST_F(PickerStateTest, GifTabAsksForItsFirstPageOnce)
{
    state->setGifsEnabled(true);
    EXPECT_TRUE(state->showTabBar());
    QSignalSpy loads(state.get(), &CustomEmojiPickerState::gifLoadRequested);
    EXPECT_TRUE(state->selectTab(CustomEmojiPickerState::Gifs));
    EXPECT_FALSE(state->selectTab(CustomEmojiPickerState::Gifs));
    state->setProperty("gifLoadedOnce", true);
    state->selectTab(CustomEmojiPickerState::Emojis);
    state->selectTab(CustomEmojiPickerState::Gifs);
    EXPECT_EQ(loads.count(), 1);

    state->setReactionMode(true);
    EXPECT_FALSE(state->showTabBar());
}

TEST_F(PickerStateTest, APendingSearchDiesWithThePicker)
{
    state->setEmojiSearchText("cat");
    EXPECT_EQ(timer.pendingCount(), 1);
    state.reset();
    EXPECT_EQ(timer.pendingCount(), 0);
}
