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

QCoro::Task<bool> VoiceProvider::joinVoiceChannel(JoinRequest request)
{
    record(QStringLiteral("joinVoiceChannel(%1,%2,queue=%3,stage=%4,host=%5)")
               .arg(request.channelId)
               .arg(request.academyId)
               .arg(request.isQueue)
               .arg(request.isStage)
               .arg(request.isQueueHost ? QString::number(*request.isQueueHost) : QStringLiteral("none")));
    if (joinSucceeds) {
        currentVoiceChannelId = request.channelId;
        callAcademyId = request.academyId;
        callTitle = request.channelName;
        emit changed();
    }
    co_return joinSucceeds;
}

QCoro::Task<void> VoiceProvider::joinDmCall(qint64 userId, QString name, QString)
{
    record(QStringLiteral("joinDmCall(%1,%2)").arg(userId).arg(name));
    co_return;
}

QCoro::Task<bool> VoiceProvider::setAudioDevice(QString deviceId)
{
    record(QStringLiteral("setAudioDevice(%1)").arg(deviceId));
    co_return deviceSwitchSucceeds;
}

QCoro::Task<bool> VoiceProvider::setAudioOutputDevice(QString deviceId)
{
    record(QStringLiteral("setAudioOutputDevice(%1)").arg(deviceId));
    co_return deviceSwitchSucceeds;
}

QCoro::Task<bool> VoiceProvider::setCameraDevice(QString deviceId)
{
    record(QStringLiteral("setCameraDevice(%1)").arg(deviceId));
    co_return deviceSwitchSucceeds;
}

QCoro::Task<bool> VoiceProvider::toggleScreenShare(std::optional<CaptureOptions> options)
{
    if (!options) {
        record(QStringLiteral("toggleScreenShare()"));
        isScreenSharing = false;
        emit changed();
        co_return true;
    }
    record(QStringLiteral("toggleScreenShare(%1,%2x%3@%4,audio=%5)")
               .arg(options->sourceId)
               .arg(options->width)
               .arg(options->height)
               .arg(options->maxFrameRate)
               .arg(options->captureAudio));
    if (screenShareSucceeds) {
        isScreenSharing = true;
        emit changed();
    }
    co_return screenShareSucceeds;
}

QCoro::Task<bool> VoiceProvider::updateScreenShareEncoding(CaptureOptions options)
{
    record(QStringLiteral("updateScreenShareEncoding(%1x%2@%3)").arg(options.width).arg(options.height).arg(options.maxFrameRate));
    co_return screenShareSucceeds;
}

void VoiceProvider::acceptIncomingCall(bool video, qint64 callerId)
{
    record(QStringLiteral("acceptIncomingCall(%1,%2)").arg(video).arg(callerId));
}

void VoiceProvider::declineIncomingCall(qint64 callerId)
{
    record(QStringLiteral("declineIncomingCall(%1)").arg(callerId));
}
