#include "services/app_sound_service.h"
#include "sign_in_test_support.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Players that write what they were asked into one shared log: "ring play 1", "dial stop", ...
struct SoundLog {
    QStringList lines;
};

class RecordingSoundPlayer final : public SoundPlayer {
public:
    RecordingSoundPlayer(QString name, std::shared_ptr<SoundLog> log) : m_name(std::move(name)), m_log(std::move(log)) {}
    void play(const QByteArray &wav, double volume) override
    {
        m_log->lines.append(QStringLiteral("%1 play %2 %3").arg(m_name).arg(volume).arg(wav.size()));
    }
    void stop() override { m_log->lines.append(m_name + QStringLiteral(" stop")); }

private:
    QString m_name;
    std::shared_ptr<SoundLog> m_log;
};

QCoro::Task<bool> soundTaskDone(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

void runSound(QCoro::Task<void> task)
{
    run(soundTaskDone(std::move(task)));
}

class SoundServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<SoundLog> log = std::make_shared<SoundLog>();
    AppSoundService service{[log = log, made = std::make_shared<int>(0)](bool looping) -> std::unique_ptr<SoundPlayer> {
        const QString name = looping ? ((*made)++ == 0 ? QStringLiteral("ring") : QStringLiteral("dial"))
                                     : QStringLiteral("fx");
        return std::make_unique<RecordingSoundPlayer>(name, log);
    }};

    void SetUp() override { runSound(service.init()); }
    QStringList take()
    {
        QStringList out = log->lines;
        log->lines.clear();
        return out;
    }
};

quint32 le32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 le16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

TEST(SoundSynthesis, ImagesAreCanonicalWavOfTheRightLength)
{
    const SoundSynthesis::Images images = SoundSynthesis::synthesizeAll();
    const struct {
        const char *name;
        QByteArray image;
        int samples;
    } cases[] = {
        {"ringtone", images.ringtone, 52920},      {"dial tone", images.dialTone, 61739},
        {"connected", images.callConnected, 9922}, {"ended", images.callEnded, 8379},
        {"pop", images.messagePop, 2646},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray &w = c.image;
        ASSERT_EQ(w.size(), 44 + 2 * c.samples);
        EXPECT_EQ(w.left(4), "RIFF");
        EXPECT_EQ(le32(w, 4), quint32(2 * c.samples + 36));
        EXPECT_EQ(w.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(le32(w, 16), 16u);
        EXPECT_EQ(le16(w, 20), 1u);
        EXPECT_EQ(le16(w, 22), 1u);
        EXPECT_EQ(le32(w, 24), 22050u);
        EXPECT_EQ(le32(w, 28), 44100u);
        EXPECT_EQ(le16(w, 32), 2u);
        EXPECT_EQ(le16(w, 34), 16u);
        EXPECT_EQ(w.mid(36, 4), "data");
        EXPECT_EQ(le32(w, 40), quint32(2 * c.samples));
    }
    EXPECT_EQ(images.callConnected.size(), 19888);
}

TEST(SoundSynthesis, SamplesFollowTheirFormulas)
{
    // The pop's frequency falls with progress, and the phase is that frequency times t.
    const std::vector<double> pop = SoundSynthesis::messagePop();
    const int i = 1000;
    const double p = i / 2646.0, t = i / 22050.0;
    EXPECT_NEAR(pop[i], std::sin(2 * M_PI * (950 - 500 * p) * t) * std::exp(-14 * p) * 0.6, 1e-12);

    // Overlapping notes add up: the connected chime's second note starts at 0.12 s.
    const std::vector<double> chime = SoundSynthesis::callConnected();
    const int at = 3000; // 0.136 s: first note's sample 3000 of 3528, second's 354 of 3969
    const double first = std::sin(2 * M_PI * 523.25 * (3000 / 22050.0)) * std::exp(-7.0 * 3000 / 3528) * 0.5;
    const double second = std::sin(2 * M_PI * 659.25 * (354 / 22050.0)) * std::exp(-7.0 * 354 / 3969) * 0.5;
    EXPECT_NEAR(chime[at], first + second, 1e-12);

    // Only the first second of the dial tone sounds, with 200-sample ramps.
    const std::vector<double> dial = SoundSynthesis::dialTone();
    EXPECT_EQ(dial[0], 0.0);
    EXPECT_LE(std::abs(dial[100]), 0.32 * 0.5 + 1e-9);
    EXPECT_TRUE(std::all_of(dial.begin() + 22050, dial.end(), [](double v) { return v == 0.0; }));
    // The ringtone is silent after its last note (1.25 s + 0.65 s).
    const std::vector<double> ring = SoundSynthesis::ringtone();
    EXPECT_TRUE(std::all_of(ring.begin() + int(1.9 * 22050) + 1, ring.end(), [](double v) { return v == 0.0; }));
}

TEST(SoundSynthesis, EncodingClampsAndRoundsHalvesAwayFromZero)
{
    const double half = 0.5 / 32767; // exactly half a step
    const QByteArray w = SoundSynthesis::encodeWav({1.5, -2.0, half, -half, 0.25});
    auto sample = [&](int n) { return qint16(le16(w, 44 + 2 * n)); };
    EXPECT_EQ(sample(0), 32767);
    EXPECT_EQ(sample(1), -32767);
    EXPECT_EQ(sample(2), 1);
    EXPECT_EQ(sample(3), -1);
    EXPECT_EQ(sample(4), 8192); // 8191.75 rounds up
}

TEST(SoundSynthesis, SoxReadsTheImages)
{
    const QString soxi = QStandardPaths::findExecutable(QStringLiteral("soxi"));
    if (soxi.isEmpty())
        GTEST_SKIP() << "soxi is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("connected.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SoundSynthesis::synthesizeAll().callConnected);
    file.close();
    auto ask = [&](const char *flag) {
        QProcess p;
        p.start(soxi, {QString::fromLatin1(flag), path});
        EXPECT_TRUE(p.waitForFinished(10000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(ask("-r"), "22050");
    EXPECT_EQ(ask("-c"), "1");
    EXPECT_EQ(ask("-b"), "16");
    EXPECT_EQ(ask("-s"), "9922");
}

TEST_F(SoundServiceTest, OneLoopingSoundAtATime)
{
    runSound(service.playDialTone());
    EXPECT_EQ(take(), QStringList({"dial play 0.85 123522"}));
    runSound(service.playRingtone());
    EXPECT_EQ(take(), QStringList({"dial stop", "ring play 1 105884"}));
    runSound(service.playRingtone()); // a second play restarts it
    EXPECT_EQ(take(), QStringList({"ring stop", "ring play 1 105884"}));
    runSound(service.playCallConnected());
    EXPECT_EQ(take(), QStringList({"ring stop", "fx stop", "fx play 0.9 19888"}));
}

TEST_F(SoundServiceTest, EffectsShareOnePlayerAndTheTestToneIsClamped)
{
    runSound(service.playCallEnded());
    runSound(service.playMessagePop());
    runSound(service.playOutputTestTone(0));
    runSound(service.playOutputTestTone(2));
    EXPECT_EQ(take(), QStringList({"fx stop", "fx play 0.85 16802", "fx stop", "fx play 0.65 5336", "fx stop",
                                   "fx play 0.05 19888", "fx stop", "fx play 1 19888"}));
}

TEST_F(SoundServiceTest, RingtoneFollowsTheSoundSetting)
{
    service.setSoundAllowed([] { return false; });
    runSound(service.playRingtone());
    runSound(service.playDialTone());
    EXPECT_EQ(take(), QStringList({"dial play 0.85 123522"}));
}

TEST(SoundServiceStart, AStopWhileTheSoundsAreMadeWins)
{
    auto log = std::make_shared<SoundLog>();
    AppSoundService service([log](bool looping) -> std::unique_ptr<SoundPlayer> {
        return std::make_unique<RecordingSoundPlayer>(looping ? QStringLiteral("loop") : QStringLiteral("fx"), log);
    });
    // Two plays share one synthesis; the stop comes while it runs.
    const Pending<bool> ring = start([](AppSoundService &s) -> QCoro::Task<bool> {
        co_await s.playRingtone();
        co_return true;
    }(service));
    const Pending<bool> pop = start([](AppSoundService &s) -> QCoro::Task<bool> {
        co_await s.playMessagePop();
        co_return true;
    }(service));
    ASSERT_FALSE(service.initialized());
    runSound(service.stopRingtone());
    finish(ring);
    finish(pop);
    EXPECT_TRUE(service.initialized());
    EXPECT_FALSE(log->lines.join(u'|').contains(u"loop play")) << log->lines.join(u'|').toStdString();
    EXPECT_TRUE(log->lines.contains(QStringLiteral("fx play 0.65 5336")));
}
