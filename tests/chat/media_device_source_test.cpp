#include "services/media_device_source_fake.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
const QList<MediaDeviceInfo> kDevices{
    {QStringLiteral("mic-a"), QStringLiteral("Mic A"), MediaDeviceInfo::audioInput},
    {QStringLiteral("mic-b"), QStringLiteral("Mic B"), MediaDeviceInfo::audioInput},
    {QStringLiteral("out-a"), QStringLiteral("Speakers"), MediaDeviceInfo::audioOutput},
    {QStringLiteral("cam-a"), QStringLiteral("Camera"), MediaDeviceInfo::videoInput},
};
std::optional<QString> deviceId(const char *id)
{
    return QString::fromLatin1(id);
}
} // namespace

TEST(MediaDeviceChoice, EngineThenStoredThenPlatformThenFirst)
{
    const QList<MediaDeviceInfo> mics = MediaDeviceChoice::ofKind(kDevices, MediaDeviceInfo::audioInput);
    ASSERT_EQ(mics.size(), 2);
    struct DeviceChoiceCase {
        std::optional<QString> engine, stored, platform, expected;
    };
    const DeviceChoiceCase cases[] = {
        {deviceId("mic-b"), deviceId("mic-a"), deviceId("mic-a"), deviceId("mic-b")},
        {deviceId("gone"), deviceId("mic-b"), deviceId("mic-a"), deviceId("mic-b")},
        {std::nullopt, deviceId("gone"), deviceId("mic-b"), deviceId("mic-b")},
        {std::nullopt, std::nullopt, deviceId("gone"), deviceId("mic-a")},
    };
    for (const DeviceChoiceCase &c : cases)
        EXPECT_EQ(MediaDeviceChoice::choose(mics, c.engine, c.stored, c.platform), c.expected);
    EXPECT_EQ(MediaDeviceChoice::choose({}, deviceId("mic-a"), std::nullopt, std::nullopt), std::nullopt);
}

TEST(MediaDeviceRescan, ABurstOfChangesRescansOnce350MsAfterTheLast)
{
    ManualAppTimer timer;
    MediaDeviceSourceFake source;
    MediaDeviceRescan rescan(source);
    QSignalSpy requested(&rescan, &MediaDeviceRescan::rescanRequested);

    source.changeDevices(kDevices.mid(0, 1));
    timer.advance(200);
    source.changeDevices({});
    timer.advance(349);
    EXPECT_EQ(requested.count(), 0);
    timer.advance(1);
    EXPECT_EQ(requested.count(), 1);
    EXPECT_TRUE(QCoro::waitFor(source.enumerateDevices()).isEmpty());

    MediaDeviceSource::setOverride(&source);
    EXPECT_EQ(&MediaDeviceSource::current(), &source);
    MediaDeviceSource::setOverride(nullptr);
}
