#include "views/common/app_emoji_model.h"
#include "views/common/emoji_details_lookup_stand_in.h"
#include "views/common/emoji_media_source.h"
#include "views/common/emoji_rules.h"

#include "utils/manual_app_timer.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {
// The loaded academy emoji, as the media services would hold them.
struct AppEmojiLoadedSet {
    QHash<qint64, CustomEmoji> byId;
    AppEmojiLoadedSet()
    {
        EmojiMediaSource::instance().setLoaded(
            [this](qint64 id) { return byId.contains(id) ? std::optional<CustomEmoji>(byId.value(id)) : std::nullopt; },
            [this](const QString &name) -> std::optional<CustomEmoji> {
                for (const CustomEmoji &e : std::as_const(byId))
                    if (e.name.toLower() == name)
                        return e;
                return std::nullopt;
            });
    }
    ~AppEmojiLoadedSet() { EmojiMediaSource::instance().setLoaded({}, {}); }
    void add(qint64 id, const QString &name, const QString &url)
    {
        CustomEmoji e;
        e.id = id;
        e.name = name;
        e.assetUrl = url;
        byId.insert(id, e);
    }
};
} // namespace

TEST(AppEmojiModel, ReadsEachKindOfInput)
{
    ManualAppTimer timer;
    AppEmojiLoadedSet loaded;
    loaded.add(5, QStringLiteral("party_cat"), QStringLiteral("https://cdn.x/cat.png"));
    struct Case {
        QString input, face, text, picture, label;
    };
    const Case cases[] = {
        {QStringLiteral("   "), QStringLiteral("empty"), {}, {}, {}},
        {QStringLiteral(":FIRE:"), QStringLiteral("text"), QStringLiteral("\U0001F525"), {}, QStringLiteral(":fire:")},
        {QStringLiteral("zzz_unknown"), QStringLiteral("text"), QStringLiteral("zzz_unknown"), {}, {}},
        {QStringLiteral("http:///nohost.png"), QStringLiteral("text"), QStringLiteral("http:///nohost.png"), {}, {}},
        {QStringLiteral("https://cdn.x/e.png"), QStringLiteral("picture"), {}, QStringLiteral("https://cdn.x/e.png"), {}},
        {QStringLiteral("<:cat:5>"), QStringLiteral("picture"), {}, QStringLiteral("https://cdn.x/cat.png"), QStringLiteral(":party_cat:")},
        {QStringLiteral("party_cat"), QStringLiteral("picture"), {}, QStringLiteral("https://cdn.x/cat.png"), QStringLiteral(":party_cat:")},
        {QStringLiteral("<:ghost:9|https://cdn.x/g.png>"), QStringLiteral("picture"), {}, QStringLiteral("https://cdn.x/g.png"), QStringLiteral(":ghost:")},
    };
    for (const Case &c : cases) {
        AppEmojiModel model;
        model.setEmoji(c.input);
        EXPECT_EQ(model.face(), c.face) << c.input.toStdString();
        EXPECT_EQ(model.text(), c.text) << c.input.toStdString();
        EXPECT_EQ(model.pictureUrl(), c.picture) << c.input.toStdString();
        EXPECT_EQ(model.label(), c.label) << c.input.toStdString();
    }
}

TEST(AppEmojiModel, UnknownTagIsFetchedOnceAndAppearsWhenKnown)
{
    ManualAppTimer timer;
    AppEmojiLoadedSet loaded;
    EmojiDetailsLookupStandIn lookup;
    CustomEmoji wave;
    wave.id = 77;
    wave.name = QStringLiteral("wave");
    wave.assetUrl = QStringLiteral("https://cdn.x/wave.png");
    lookup.setKnown(wave);

    AppEmojiModel model;
    model.setEmoji(QStringLiteral("<:wave:77>"));
    EXPECT_EQ(model.face(), QStringLiteral("fallback"));
    EXPECT_EQ(lookup.requests(), QList<qint64>{77});
    EmojiMediaSource::instance().notifyChanged();
    timer.runDue();
    EXPECT_EQ(lookup.requests(), QList<qint64>{77}) << "fetched at most once per input";
    lookup.releaseAll();
    EXPECT_EQ(model.face(), QStringLiteral("picture"));
    EXPECT_EQ(model.pictureUrl(), QStringLiteral("https://cdn.x/wave.png"));
}

TEST(AppEmojiModel, ManyMediaChangesInOneFrameRefreshOnceAndOnlyOnChange)
{
    ManualAppTimer timer;
    AppEmojiLoadedSet loaded;
    AppEmojiModel model;
    model.setEmoji(QStringLiteral(":party_cat:"));
    const int before = model.rebuilds();
    for (int i = 0; i < 5; ++i)
        EmojiMediaSource::instance().notifyChanged();
    EXPECT_EQ(timer.pendingCount(), 1) << "one refresh queued for the frame";
    timer.runDue();
    EXPECT_EQ(model.rebuilds(), before) << "nothing it shows changed";
    loaded.add(3, QStringLiteral("party_cat"), QStringLiteral("https://cdn.x/c.png"));
    EmojiMediaSource::instance().notifyChanged();
    timer.runDue();
    EXPECT_EQ(model.rebuilds(), before + 1);
    EXPECT_EQ(model.face(), QStringLiteral("picture"));
}

TEST(AppEmojiModel, AFetchAnsweredAfterTheInputChangedOrTheViewWentDoesNothing)
{
    ManualAppTimer timer;
    AppEmojiLoadedSet loaded;
    EmojiDetailsLookupStandIn lookup;
    CustomEmoji known;
    known.id = 8;
    known.name = QStringLiteral("late");
    known.assetUrl = QStringLiteral("https://cdn.x/late.png");
    lookup.setKnown(known);
    {
        AppEmojiModel gone;
        gone.setEmoji(QStringLiteral("<:late:8>"));
    }
    AppEmojiModel model;
    model.setEmoji(QStringLiteral("<:late:8>"));
    model.setEmoji(QStringLiteral("fire"));
    lookup.releaseAll(); // must not crash on the destroyed view nor touch the changed one
    EXPECT_EQ(model.face(), QStringLiteral("text"));
    EXPECT_EQ(model.text(), QStringLiteral("\U0001F525"));
}
