#pragma once

#include "korvel_app_export.h"
#include "services/media_device_source.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

class WebSocketService;

// The call being dialled.
struct KORVEL_APP_EXPORT OutgoingCallInfo {
    qint64 peerId = 0;
    QString avatarUrl;
    bool operator==(const OutgoingCallInfo &) const = default;
};

// One person in the live room, as the room reports them.
struct KORVEL_APP_EXPORT VoiceLiveParticipant {
    qint64 userId = 0;
    QString displayName;
};

// Stand-in for the call engine until its issue lands: the members the main window calls, each
// recorded in calls(), answering "no call, nobody in voice". Tests set the state fields and
// call notify() to play the engine's changes.
class KORVEL_APP_EXPORT VoiceProvider : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using AcademyLookup = std::function<std::optional<qint64>(qint64 channelId)>;

    explicit VoiceProvider(QObject *parent = nullptr) : QObject(parent) {}

    void init(WebSocketService *socket);
    void dispose();
    void clear();
    void setCurrentUserId(std::optional<qint64> userId);

    // State the main window reads.
    std::optional<qint64> currentVoiceChannelId;
    bool isJoining = false;
    std::optional<qint64> directCallUserId;
    std::optional<OutgoingCallInfo> outgoingCall;
    std::optional<qint64> incomingCallerId;
    QList<VoiceLiveParticipant> liveParticipants;
    std::optional<QString> selectedMicrophoneId;
    std::optional<QString> selectedOutputId;
    std::optional<QString> selectedCameraId;
    QHash<qint64, QList<qint64>> participantsByChannel;
    QSet<qint64> speakingAcademyIds;

    bool isInCall() const { return currentVoiceChannelId.has_value() || directCallUserId.has_value(); }
    QList<qint64> getParticipants(qint64 channelId) const { return participantsByChannel.value(channelId); }
    QSet<qint64> getActiveVoiceAcademyIds(const AcademyLookup &lookup) const;
    bool isAnySpeakingInAcademy(qint64 academyId, const AcademyLookup &lookup) const;

    QCoro::Task<void> fetchAcademyVoiceStates(qint64 academyId);
    QCoro::Task<void> fetchStageState(qint64 channelId);
    QCoro::Task<void> fetchQueueState(qint64 channelId);
    QCoro::Task<void> leaveDmCall();
    QCoro::Task<void> leaveVoiceChannel();
    void reconcileAvailableDevices(const QList<MediaDeviceInfo> &microphones, const QList<MediaDeviceInfo> &outputs,
                                   const QList<MediaDeviceInfo> &cameras);
    void onAppResumed(std::optional<qint64> academyId);

    const QStringList &calls() const { return m_calls; }
    void notify() { emit changed(); }

signals:
    void changed();

private:
    void record(const QString &call) { m_calls.append(call); }
    QStringList m_calls;
};
