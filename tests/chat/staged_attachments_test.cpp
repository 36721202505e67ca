#include "chat_tasks.h"
#include "l10n/app_localizations.h"
#include "utils/manual_app_timer.h"
#include "views/chat/staged_attachments.h"

#include <gtest/gtest.h>

namespace {
QJsonObject stagedRecord(const QString &name)
{
    return {{QStringLiteral("url"), QStringLiteral("https://files.test/") + name}, {QStringLiteral("filename"), name}};
}

class StagedAttachmentsTest : public ::testing::Test {
protected:
    struct UploadCall {
        QStringList files;
        std::optional<qint64> channelId;
        int freeSlots;
        bool cleanup;
    };
    StagedAttachments::Dependencies deps()
    {
        StagedAttachments::Dependencies d;
        // Uploads at most the free slots after 100 ms; a file named "fail" fails the run.
        d.upload = [this](QStringList files, std::optional<qint64> channelId, int freeSlots,
                          bool cleanup) -> QCoro::Task<QList<QJsonObject>> {
            uploads.append({files, channelId, freeSlots, cleanup});
            co_await AppTimer::current().wait(100);
            QList<QJsonObject> out;
            for (const QString &f : files.mid(0, freeSlots))
                if (f != QStringLiteral("fail"))
                    out.append(stagedRecord(f));
            if (files.contains(QStringLiteral("fail")))
                out.clear();
            co_return out;
        };
        d.pick = [this](AttachmentPickHost &, std::optional<qint64>, int freeSlots) -> QCoro::Task<QList<QJsonObject>> {
            picks.append(freeSlots);
            co_await AppTimer::current().wait(100);
            co_return QList<QJsonObject>{stagedRecord(QStringLiteral("picked"))};
        };
        d.view.notify = [this](const QString &text, ToastType, int) { toasts.append(text); };
        return d;
    }
    QStringList namesOf(const QString &key) const
    {
        QStringList names;
        for (const StagedAttachments::Staged &s : staging.staged(key))
            names.append(s.record.value(QStringLiteral("filename")).toString());
        return names;
    }
    void stage(const QString &key, const QStringList &files)
    {
        startChatTask(staging.stageLocalFiles(key, files, 7));
        timer.advance(100);
    }

    // The picker is scripted through the dependencies; the host only has to exist.
    struct StagingPickHost final : AttachmentPickHost {
        bool mounted() const override { return true; }
        QCoro::Task<QList<Picked>> pickFiles(bool, QStringList, FileKind) override { co_return QList<Picked>(); }
    };

    ManualAppTimer timer;
    StagingPickHost host;
    QList<UploadCall> uploads;
    QList<int> picks;
    QStringList toasts;
    StagedAttachments staging{deps()};
    const QString key = StagedAttachments::channelKey(7);
};
} // namespace

TEST_F(StagedAttachmentsTest, UploadsIntoTheFreeSlotsOfItsKeyOnly)
{
    EXPECT_EQ(key, QStringLiteral("channel_7"));
    stage(key, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    // Four more with eight staged: two slots are offered, two files land.
    stage(key, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    EXPECT_EQ(uploads.last().freeSlots, 2);
    EXPECT_EQ(uploads.last().channelId, 7);
    EXPECT_EQ(namesOf(key).mid(8), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Full: a notice with the limit, no upload.
    startChatTask(staging.stageLocalFiles(key, {QStringLiteral("e")}, 7));
    EXPECT_EQ(uploads.size(), 2);
    EXPECT_EQ(toasts, QStringList{AppLocalizations::current().maxAttachmentsTruncatedToast(10)});
    EXPECT_EQ(staging.stagedFor(key).size(), 10);
}

TEST_F(StagedAttachmentsTest, OneUploadPerKeyAndAFailedOneLeavesTheListAsItWas)
{
    const QString dm = StagedAttachments::dmKey(42);
    stage(dm, {QStringLiteral("kept")});
    const auto first = startChatTask(staging.stageLocalFiles(key, {QStringLiteral("x")}, 7, true));
    EXPECT_TRUE(staging.isStaging(key));
    startChatTask(staging.stageLocalFiles(key, {QStringLiteral("ignored")}, 7)); // same key: ignored
    const auto other = startChatTask(staging.stageLocalFiles(dm, {QStringLiteral("fail")}, std::nullopt));
    EXPECT_EQ(uploads.size(), 3);
    EXPECT_TRUE(uploads[1].cleanup);
    EXPECT_EQ(uploads[2].channelId, std::nullopt);
    timer.advance(100);
    EXPECT_TRUE(*first && *other);
    EXPECT_EQ(namesOf(key), QStringList{QStringLiteral("x")});
    EXPECT_EQ(namesOf(dm), QStringList{QStringLiteral("kept")});
    EXPECT_FALSE(staging.isStaging(key) || staging.isStaging(dm));
}

TEST_F(StagedAttachmentsTest, ASendRemovesExactlyTheRecordsItCarried)
{
    stage(key, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    QList<quint64> carried; // the send takes a, b and c
    for (const StagedAttachments::Staged &s : staging.staged(key).mid(0, 3))
        carried.append(s.localId);
    // While it is in flight the user removes a and stages e.
    staging.remove(key, QString::number(carried.first()));
    stage(key, {QStringLiteral("e")});
    staging.consumeSent(key, carried);
    EXPECT_EQ(namesOf(key), (QStringList{QStringLiteral("d"), QStringLiteral("e")}));

    QList<quint64> rest;
    for (const StagedAttachments::Staged &s : staging.staged(key))
        rest.append(s.localId);
    staging.consumeSent(key, rest);
    EXPECT_FALSE(staging.stagedFor(key).size());
    EXPECT_EQ(staging.freeSlots(key), 10);
}

TEST_F(StagedAttachmentsTest, UploadsEndingAfterAClearAddNothing)
{
    startChatTask(staging.stageLocalFiles(key, {QStringLiteral("late")}, 7));
    staging.clear();
    timer.advance(100);
    EXPECT_TRUE(namesOf(key).isEmpty());
    EXPECT_FALSE(staging.isStaging(key));
}

TEST_F(StagedAttachmentsTest, PickingOffersTheFreeSlotsAndDoesNothingWhenFull)
{
    stage(key, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    startChatTask(staging.pickPendingAttachment(key, host, 7));
    EXPECT_TRUE(staging.isStaging(key));
    startChatTask(staging.pickPendingAttachment(key, host, 7)); // one at a time
    timer.advance(100);
    EXPECT_EQ(picks, QList<int>{7});
    EXPECT_EQ(namesOf(key).last(), QStringLiteral("picked"));

    stage(key, {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                QStringLiteral("9")});
    startChatTask(staging.pickPendingAttachment(key, host, 7));
    EXPECT_EQ(picks.size(), 1);
    EXPECT_TRUE(toasts.isEmpty()); // a full key picks silently
}
