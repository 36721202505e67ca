// Frame times of the pane's message list of 10,000 messages flung past the window (the view
// moves 1,500 px a frame toward older messages for 600 rendered frames, so every frame builds
// fresh rows): the message bubbles (avatars and author headers, sample markup, reply quotes,
// reactions on every fifth message) and local-day dividers from the grouping proxy over the
// store's list model, newest at the bottom, next to bare Text rows of the same texts over a
// plain model.
#include "channel_bench_models.h"
#include "flung_list.h"

namespace {
constexpr int kChannelListMessages = 10000;

// The list in an item the flinging drives: its contentY is the distance from the newest message,
// which a bottom-to-top list keeps below zero.
// The pane's list is an item holding its ListView (`listView`); a bare list is the ListView.
std::string flungChannelList(const char *imports, const char *list)
{
    return std::string(imports) + R"(
Item {
    id: root
    property real contentY: 0
    readonly property Item view: children[0]
    readonly property Flickable list: view ? (view.listView ? view.listView : view) : null
    readonly property real contentHeight: list ? list.contentHeight : 0
    onContentYChanged: list.contentY = -list.height - contentY
    onWidthChanged: if (view) view.width = width
    onHeightChanged: if (view) view.height = height
)" + list + "\n}\n";
}

flung::Comparison g_channel{flungChannelList(channelbench::kPaneChannelListImports, channelbench::kPaneChannelListQml),
                            flungChannelList(channelbench::kChannelListImports, channelbench::kBareListQml),
                            QSize(720, 900), false};
FLUNG_LIST_BENCHMARKS(g_channel, BM_ChannelList, BM_BareTextList)
} // namespace

int main(int argc, char **argv)
{
    channelbench::registerSingleton();
    MessageListModel messages(ChannelFixture::kChannelId);
    const QList<MessagePtr> generated = channelbench::generatedMessages(kChannelListMessages, ChannelFixture::kChannelId,
                                                                        ChannelFixture::kFirstId, 5);
    messages.assign(generated);
    messages.setAtEnd(true);
    channelbench::models().grouped->setMessages(&messages);
    channelbench::models().messages = &messages;
    channelbench::models().plain->setStringList(channelbench::contentsOf(generated));
    return flung::runComparison(argc, argv, g_channel, "BM_ChannelList", "BM_BareTextList",
                                "channel list (10,000 messages)", "bare Text list", 1.5);
}
