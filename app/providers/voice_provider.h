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

    // ---- Joining and the call glue's controls (scripted answers, each call recorded).
    struct JoinRequest {
        qint64 channelId = 0;
        qint64 academyId = 0;
        std::optional<QString> academyName;
        QString channelName;
        bool isQueue = false;
        bool isStage = false;
        QString avatarUrl;
        std::optional<bool> isQueueHost;
    };
    // Whether the join succeeded; on failure `lastError` may hold the engine's text.
    QCoro::Task<bool> joinVoiceChannel(JoinRequest request);
    QCoro::Task<void> joinDmCall(qint64 userId, QString name, QString avatarUrl);
    // Each throws nothing: a refused switch answers false.
    QCoro::Task<bool> setAudioDevice(QString deviceId);
    QCoro::Task<bool> setAudioOutputDevice(QString deviceId);
    QCoro::Task<bool> setCameraDevice(QString deviceId);
    struct CaptureOptions {
        QString sourceId;
        int width = 0;
        int height = 0;
        int maxFrameRate = 0;
        int maxBitrate = 0;
        bool captureAudio = false;
    };
    // Starts sharing with options, stops without; answers whether it went through.
    QCoro::Task<bool> toggleScreenShare(std::optional<CaptureOptions> options = std::nullopt);
    QCoro::Task<bool> updateScreenShareEncoding(CaptureOptions options);
    bool isQueueSpeaker() const { return queueSpeaker; }
    void acceptIncomingCall(bool video, qint64 callerId);
    void declineIncomingCall(qint64 callerId);

    std::optional<QString> lastError;
    bool joinSucceeds = true;
    bool deviceSwitchSucceeds = true;
    bool screenShareSucceeds = true;
    bool isScreenSharing = false;
    bool isSwitchingScreenShare = false;
    bool screenShareAllowed = true;
    bool publishAllowed = true;
    bool isStageSpeaker = false;
    bool isQueueHostNow = false;
    bool queueSpeaker = false;
    std::optional<qint64> connectingChannelId;
    std::optional<qint64> callAcademyId;
    QString callTitle;
    bool anyoneShowsVideo = false;

    const QStringList &calls() const { return m_calls; }
    void notify() { emit changed(); }

signals:
    void changed();

private:
    void record(const QString &call) { m_calls.append(call); }
    QStringList m_calls;
};
