#include "providers/voice_provider.h"

namespace {
QString voiceIdText(std::optional<qint64> id)
{
    return id ? QString::number(*id) : QStringLiteral("none");
}
} // namespace

void VoiceProvider::init(WebSocketService *)
{
    record(QStringLiteral("init"));
}

void VoiceProvider::dispose()
{
    record(QStringLiteral("dispose"));
}

void VoiceProvider::clear()
{
    record(QStringLiteral("clear"));
    currentVoiceChannelId.reset();
    isJoining = false;
    directCallUserId.reset();
    outgoingCall.reset();
    incomingCallerId.reset();
    liveParticipants.clear();
    participantsByChannel.clear();
    speakingAcademyIds.clear();
    emit changed();
}

void VoiceProvider::setCurrentUserId(std::optional<qint64> userId)
{
    record(QStringLiteral("setCurrentUserId(%1)").arg(voiceIdText(userId)));
}

QSet<qint64> VoiceProvider::getActiveVoiceAcademyIds(const AcademyLookup &lookup) const
{
    QSet<qint64> out;
    for (auto it = participantsByChannel.cbegin(); it != participantsByChannel.cend(); ++it)
        if (!it.value().isEmpty() && lookup)
            if (const auto academyId = lookup(it.key()))
                out.insert(*academyId);
    return out;
}

bool VoiceProvider::isAnySpeakingInAcademy(qint64 academyId, const AcademyLookup &) const
{
    return speakingAcademyIds.contains(academyId);
}

QCoro::Task<void> VoiceProvider::fetchAcademyVoiceStates(qint64 academyId)
{
    record(QStringLiteral("fetchAcademyVoiceStates(%1)").arg(academyId));
    co_return;
}

QCoro::Task<void> VoiceProvider::fetchStageState(qint64 channelId)
{
    record(QStringLiteral("fetchStageState(%1)").arg(channelId));
    co_return;
}

QCoro::Task<void> VoiceProvider::fetchQueueState(qint64 channelId)
{
    record(QStringLiteral("fetchQueueState(%1)").arg(channelId));
    co_return;
}

QCoro::Task<void> VoiceProvider::leaveDmCall()
{
    record(QStringLiteral("leaveDmCall"));
    directCallUserId.reset();
    outgoingCall.reset();
    emit changed();
    co_return;
}

QCoro::Task<void> VoiceProvider::leaveVoiceChannel()
{
    record(QStringLiteral("leaveVoiceChannel"));
    currentVoiceChannelId.reset();
    emit changed();
    co_return;
}

void VoiceProvider::reconcileAvailableDevices(const QList<MediaDeviceInfo> &microphones, const QList<MediaDeviceInfo> &outputs,
                                              const QList<MediaDeviceInfo> &cameras)
{
    record(QStringLiteral("reconcileAvailableDevices(%1,%2,%3)").arg(microphones.size()).arg(outputs.size()).arg(cameras.size()));
}

void VoiceProvider::onAppResumed(std::optional<qint64> academyId)
{
    record(QStringLiteral("onAppResumed(%1)").arg(voiceIdText(academyId)));
}
