#include "utils/frame_seam.h"
#include "utils/manual_app_timer.h"
#include "utils/merged_notifier.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

class MergedNotifierSource : public QObject {
    Q_OBJECT
signals:
    void changed();
    void other();
};

TEST(MergedNotifierTest, EverySourceRaisesOneRevisionAndAGoneSourceStopsCounting)
{
    auto first = std::make_unique<MergedNotifierSource>();
    MergedNotifierSource second;
    MergedNotifier merged;
    merged.addSource(first.get(), &MergedNotifierSource::changed);
    merged.addSource(&second, &MergedNotifierSource::other);
    merged.addSource(static_cast<MergedNotifierSource *>(nullptr), &MergedNotifierSource::changed);
    QSignalSpy spy(&merged, &MergedNotifier::changed);

    emit first->changed();
    emit second.other();
    emit second.changed(); // not a source signal
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(merged.revision(), 2);

    first.reset();
    emit second.other();
    EXPECT_EQ(merged.revision(), 3);
}

TEST(FrameSeamTest, ManualFrameRunsWhatWasQueuedBeforeItAndDefersTheRest)
{
    ManualFrameSeam seam;
    QStringList ran;
    seam.afterFrame([&] {
        ran.append(QStringLiteral("a"));
        seam.afterFrame([&] { ran.append(QStringLiteral("c")); });
    });
    seam.afterFrame([&] { ran.append(QStringLiteral("b")); });
    EXPECT_TRUE(ran.isEmpty());
    seam.endFrame();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(seam.pendingCount(), 1);
    seam.endFrame();
    EXPECT_EQ(ran.size(), 3);
}

TEST(FrameSeamTest, WithoutAShownWindowTheQuickSeamWaitsForTheTimer)
{
    ManualAppTimer timer;
    QuickFrameSeam seam;
    int runs = 0;
    seam.afterFrame([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    timer.runDue();
    EXPECT_EQ(runs, 1);
}

} // namespace

#include "merged_notifier_test.moc"
