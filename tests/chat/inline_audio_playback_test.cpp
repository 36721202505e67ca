#include "fake_audio_player.h"
#include "l10n/app_localizations.h"
#include "views/chat/inline_audio_playback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class InlineAudioPlaybackTest : public testing::Test {
protected:
    void SetUp() override
    {
        FakeAudioPlayer::install();
        ASSERT_TRUE(folder.isValid());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
        playback.setUrl("https://h/tone.wav");
    }
    void TearDown() override { AudioPlayer::setFactory({}); }

    QTemporaryDir folder;
    QString path = folder.filePath("tone.wav");
    InlineAudioPlayback playback;
};

} // namespace

TEST_F(InlineAudioPlaybackTest, NoPlayerUntilTheFirstStartThenPauseResumes)
{
    EXPECT_FALSE(playback.hasPlayer());
    EXPECT_EQ(playback.timeText(), "00:00");
    playback.togglePlay(path);
    ASSERT_TRUE(playback.hasPlayer());
    FakeAudioPlayer *player = FakeAudioPlayer::last;
    EXPECT_TRUE(playback.playing());
    EXPECT_FALSE(playback.loading());
    emit player->durationChanged(207000);
    EXPECT_TRUE(playback.hasDuration());
    EXPECT_EQ(playback.timeText(), "00:00 / 03:27");
    playback.togglePlay(path);
    EXPECT_EQ(playback.playerState(), int(AudioPlayer::State::paused));
    // A paused file continues where it paused; a finished one starts anew.
    playback.togglePlay(path);
    emit player->stateChanged(AudioPlayer::State::completed);
    playback.togglePlay(path);
    EXPECT_EQ(player->calls, (QStringList{"play " + path, "pause", "resume", "play " + path}));
    emit player->durationChanged(3725000);
    EXPECT_EQ(playback.timeText(), "00:00 / 1:02:05");
}

TEST_F(InlineAudioPlaybackTest, PositionMovesInStepsOfATenthAndAlwaysResets)
{
    playback.togglePlay(path);
    FakeAudioPlayer *player = FakeAudioPlayer::last;
    emit player->durationChanged(10000);
    QList<qint64> shown;
    for (qint64 ms = 40; ms <= 400; ms += 40) {
        emit player->positionChanged(ms);
        if (shown.isEmpty() || shown.last() != playback.positionMs())
            shown.append(playback.positionMs());
    }
    EXPECT_EQ(shown, (QList<qint64>{0, 120, 240, 360}));
    emit player->positionChanged(0);
    EXPECT_EQ(playback.positionMs(), 0);
    // Each step of a drag seeks, clamped into the running time.
    playback.seek(2500.7);
    playback.seek(99999);
    EXPECT_EQ(playback.positionMs(), 10000);
    EXPECT_EQ(player->calls.mid(player->calls.size() - 2), QStringList({"seek 2500", "seek 10000"}));
}

TEST_F(InlineAudioPlaybackTest, ANewUrlStopsAndClears)
{
    playback.togglePlay(path);
    FakeAudioPlayer *player = FakeAudioPlayer::last;
    emit player->durationChanged(5000);
    emit player->positionChanged(1200);
    playback.setProperty("fileName", "renamed.wav"); // other inputs change nothing
    EXPECT_TRUE(playback.playing());
    playback.setUrl("https://h/other.wav");
    EXPECT_EQ(player->calls.last(), "stop");
    EXPECT_FALSE(playback.playing());
    EXPECT_FALSE(playback.hasDuration());
    EXPECT_EQ(playback.durationMs(), 0);
    EXPECT_EQ(playback.positionMs(), 0);
    EXPECT_TRUE(playback.hasPlayer()); // the player stays
}
