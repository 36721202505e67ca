#include "views/markdown/frame_stamp_wiring.h"
#include "utils/markup/mention_format_cache.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

quint64 frameStampNow()
{
    // The stamp is read through the memo: equal stamps give the memoized key without a recount.
    MessageFormatContext context;
    const quint64 before = MentionFormatCache::keyComputations();
    MentionFormatCache::computeCandidateKey(context);
    return MentionFormatCache::keyComputations() - before;
}

TEST(FrameStampWiringTest, TheMemoLastsOneFrameOfTheWindowAndEndsWithIt)
{
    MentionFormatCache::clear();
    auto window = std::make_unique<QQuickWindow>();
    window->resize(40, 40);
    FrameStampWiring::install(window.get());
    window->show();
    frameStampNow();
    EXPECT_EQ(frameStampNow(), 0u) << "within one frame the key is memoized";
    QSignalSpy frames(window.get(), &QQuickWindow::afterAnimating);
    window->update();
    ASSERT_TRUE(frames.wait(5000));
    EXPECT_EQ(frameStampNow(), 1u) << "a new frame computes the key again";
    window.reset();
    frameStampNow();
    EXPECT_EQ(frameStampNow(), 1u) << "without the window there is no memo";
    MentionFormatCache::setFrameStampSource({});
}

} // namespace
