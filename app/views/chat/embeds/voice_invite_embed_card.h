#pragma once

#include "korvel_app_export.h"
#include "models/academy.h"
#include "models/channel.h"
#include "models/voice_channel_invite.h"
#include "views/chat/embeds/embed_preview_cache.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AcademyProvider;
class ChannelProvider;
class VoiceProvider;

// The card of a voice, queue or stage invite: names the academy and channel from the stores,
// its cache or the server (once per input), follows the call engine's participants, and joins
// the academy when needed before asking its owner to open the channel and join the call.
class KORVEL_APP_EXPORT VoiceInviteEmbedCard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(VoiceInviteEmbedCardState)
    // The voice invite tag or link.
    Q_PROPERTY(QString invite READ inviteText WRITE setInviteText NOTIFY inputsChanged)
    Q_PROPERTY(QObject *voiceProvider READ voiceProviderObject WRITE setVoiceProviderObject NOTIFY inputsChanged)

    // "skeleton", "error", "loaded".
    Q_PROPERTY(QString face READ face NOTIFY changed)
    Q_PROPERTY(QString academyName READ academyName NOTIFY changed)
    Q_PROPERTY(QString academyIconUrl READ academyIconUrl NOTIFY changed)
    Q_PROPERTY(QString fallbackLetter READ fallbackLetter NOTIFY changed)
    Q_PROPERTY(QString channelName READ channelName NOTIFY changed)
    // "stage", "queue", "voice".
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)
    Q_PROPERTY(QString joinLabel READ joinLabel NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool speaker READ speaker NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool joining READ joining NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    static constexpr int kCacheCapacity = 250;

    explicit VoiceInviteEmbedCard(QObject *parent = nullptr);
    ~VoiceInviteEmbedCard() override;

    QString inviteText() const { return m_inviteText; }
    void setInviteText(const QString &text);
    void setInvite(const VoiceChannelInvite &invite);
    const VoiceChannelInvite &invite() const { return m_invite; }
    QObject *voiceProviderObject() const;
    void setVoiceProviderObject(QObject *provider);
    void setVoiceProvider(VoiceProvider *provider);
    void setAcademyProvider(AcademyProvider *provider);
    void setChannelProvider(ChannelProvider *provider);

    void classBegin() override { m_deferred = true; }
    void componentComplete() override;

    QString face() const;
    bool loading() const { return m_loading; }
    QString academyName() const;
    QString academyIconUrl() const;
    QString fallbackLetter() const;
    QString channelName() const;
    QString kind() const;
    QString badge() const;
    QString joinLabel() const;
    int participantCount() const;
    QString countText() const;
    bool speaker() const { return m_invite.isSpeaker(); }
    bool connected() const;
    bool joining() const { return m_joining; }
    QString errorText() const { return m_error.value_or(QString()); }
    const QString &voiceSignature() const { return m_voiceSignature; }
    int rebuilds() const { return m_rebuilds; }

    Q_INVOKABLE void join();

    static QString cacheKey(qint64 academyId, qint64 channelId);
    // None removes the key.
    static void setCache(const QString &key, const std::optional<QJsonObject> &entry);
    static EmbedPreviewCache<QJsonObject> &cache();
    static void clearCache();

signals:
    void inputsChanged();
    void changed();
    // onJoined: membership is settled, just before the academy opens.
    void joined();
    // HomeScreen.openAcademy at the channel with the invite code.
    void openAcademyRequested(const QString &academyId, const QString &channelId, const QString &inviteCode);
    // VoiceProvider.joinVoiceChannel, for an owner whose call engine is not in this channel.
    void joinVoiceRequested(const QString &channelId, const QString &academyId, const QString &academyName,
                            const QString &channelName, bool isQueue, bool isStage);
    void toastRequested(const QString &kind, const QString &text);

private:
    AcademyProvider *academies() const;
    ChannelProvider *channels() const;
    void inputChanged(bool sameTarget);
    bool applyKnown();
    bool applyFromStores();
    QCoro::Task<void> loadTask();
    QCoro::Task<void> joinTask();
    QString computeVoiceSignature() const;
    void syncVoiceListener();
    Channel placeholderChannel() const;

    QString m_inviteText;
    VoiceChannelInvite m_invite;
    bool m_hasInvite = false;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<Channel> m_channel;
    std::optional<Academy> m_academy;
    int m_participantCount = 0;
    bool m_joining = false;
    QPointer<VoiceProvider> m_voice;
    QPointer<VoiceProvider> m_listened;
    QMetaObject::Connection m_voiceConnection;
    QString m_voiceSignature;
    int m_rebuilds = 0;
    QPointer<AcademyProvider> m_academyOverride;
    bool m_hasAcademyOverride = false;
    QPointer<ChannelProvider> m_channelOverride;
    bool m_hasChannelOverride = false;
    bool m_deferred = false;
    bool m_started = false;
};
