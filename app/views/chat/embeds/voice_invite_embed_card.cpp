#include "views/chat/embeds/voice_invite_embed_card.h"

#include "l10n/app_localizations.h"
#include "providers/academy_provider.h"
#include "providers/channel_provider.h"
#include "providers/voice_provider.h"
#include "services/api_address.h"
#include "services/api_client.h"
#include "views/chat/embeds/embed_card_support.h"

#include <QJsonDocument>

VoiceInviteEmbedCard::VoiceInviteEmbedCard(QObject *parent) : QObject(parent) {}

VoiceInviteEmbedCard::~VoiceInviteEmbedCard()
{
    disconnect(m_voiceConnection);
}

EmbedPreviewCache<QJsonObject> &VoiceInviteEmbedCard::cache()
{
    static EmbedPreviewCache<QJsonObject> entries(kCacheCapacity);
    return entries;
}

QString VoiceInviteEmbedCard::cacheKey(qint64 academyId, qint64 channelId)
{
    return QStringLiteral("vc_invite_") + QString::number(academyId) + u'_' + QString::number(channelId);
}

void VoiceInviteEmbedCard::setCache(const QString &key, const std::optional<QJsonObject> &entry)
{
    cache().remove(key);
    if (entry)
        cache().set(key, *entry);
}

void VoiceInviteEmbedCard::clearCache()
{
    cache().clear();
}

// ---------------------------------------------------------------------------------------------
// Inputs

QObject *VoiceInviteEmbedCard::voiceProviderObject() const
{
    return m_voice;
}

void VoiceInviteEmbedCard::setVoiceProviderObject(QObject *provider)
{
    setVoiceProvider(qobject_cast<VoiceProvider *>(provider));
}

void VoiceInviteEmbedCard::setVoiceProvider(VoiceProvider *provider)
{
    if (m_voice == provider)
        return;
    m_voice = provider;
    emit inputsChanged();
    syncVoiceListener();
    emit changed();
}

void VoiceInviteEmbedCard::setAcademyProvider(AcademyProvider *provider)
{
    m_academyOverride = provider;
    m_hasAcademyOverride = true;
}

void VoiceInviteEmbedCard::setChannelProvider(ChannelProvider *provider)
{
    m_channelOverride = provider;
    m_hasChannelOverride = true;
}

AcademyProvider *VoiceInviteEmbedCard::academies() const
{
    return m_hasAcademyOverride ? m_academyOverride.data() : AcademyProvider::current();
}

ChannelProvider *VoiceInviteEmbedCard::channels() const
{
    return m_hasChannelOverride ? m_channelOverride.data() : ChannelProvider::current();
}

void VoiceInviteEmbedCard::setInviteText(const QString &text)
{
    if (m_started && text == m_inviteText)
        return;
    m_inviteText = text;
    const std::optional<VoiceChannelInvite> parsed = VoiceChannelInvite::tryParse(text);
    setInvite(parsed.value_or(VoiceChannelInvite{}));
}

void VoiceInviteEmbedCard::setInvite(const VoiceChannelInvite &invite)
{
    const bool sameTarget = m_started && invite.academyId == m_invite.academyId && invite.channelId == m_invite.channelId;
    m_invite = invite;
    emit inputsChanged();
    if (m_deferred)
        return;
    inputChanged(sameTarget);
}

void VoiceInviteEmbedCard::componentComplete()
{
    m_deferred = false;
    inputChanged(false);
}

void VoiceInviteEmbedCard::inputChanged(bool sameTarget)
{
    m_started = true;
    syncVoiceListener();
    if (sameTarget) {
        emit changed(); // a new type, role or code only changes what is shown
        return;
    }
    m_academy.reset();
    m_channel.reset();
    m_error.reset();
    m_participantCount = 0;
    if (!applyKnown()) {
        m_loading = true;
        if (m_invite.academyId >= 1 && m_invite.channelId >= 1) {
            EmbedCardSupport::detach(loadTask());
        } else {
            m_loading = false;
            m_error = AppLocalizations::current().couldNotLoadInvite();
        }
    }
    emit changed();
}

// ---------------------------------------------------------------------------------------------
// Loading

bool VoiceInviteEmbedCard::applyFromStores()
{
    std::optional<Academy> academy;
    std::optional<Channel> channel;
    if (AcademyProvider *store = academies())
        for (const Academy &a : store->academies())
            if (a.id == m_invite.academyId)
                academy = a;
    if (ChannelProvider *store = channels())
        for (const Channel &c : store->allChannels())
            if (c.id == m_invite.channelId)
                channel = c;
    if (!academy || !channel)
        return false;
    m_academy = academy;
    m_channel = channel;
    m_loading = false;
    m_error.reset();
    return true;
}

bool VoiceInviteEmbedCard::applyKnown()
{
    if (applyFromStores())
        return true;
    const QString key = cacheKey(m_invite.academyId, m_invite.channelId);
    const std::optional<QJsonObject> entry = cache().get(key);
    if (!entry)
        return false;
    // A damaged entry is dropped and the card loads from the server.
    if (!entry->value(QStringLiteral("channel")).isObject()) {
        setCache(key, std::nullopt);
        return false;
    }
    m_channel = Channel::fromJson(entry->value(QStringLiteral("channel")).toObject());
    if (entry->value(QStringLiteral("academy")).isObject())
        m_academy = Academy::fromJson(entry->value(QStringLiteral("academy")).toObject());
    m_participantCount = int(EmbedCardSupport::readInteger(entry->value(QStringLiteral("participant_count"))).value_or(0));
    m_loading = false;
    m_error.reset();
    return true;
}

Channel VoiceInviteEmbedCard::placeholderChannel() const
{
    const AppLocalizations &l10n = AppLocalizations::current();
    const QString type = m_invite.type.value_or(QStringLiteral("voice"));
    const QString name = m_invite.isStage() ? l10n.stageChannel() : (m_invite.isQueue() ? l10n.queueVoice() : l10n.voiceChannel());
    return Channel::fromJson({{QStringLiteral("id"), m_invite.channelId},
                              {QStringLiteral("academy_id"), m_invite.academyId},
                              {QStringLiteral("name"), name},
                              {QStringLiteral("type"), type}});
}

QCoro::Task<void> VoiceInviteEmbedCard::loadTask()
{
    QPointer<VoiceInviteEmbedCard> self(this);
    const QString key = cacheKey(m_invite.academyId, m_invite.channelId);
    const auto stillCurrent = [&] { return self && cacheKey(self->m_invite.academyId, self->m_invite.channelId) == key; };
    ApiGetOptions options;
    const QString code = m_invite.invite.value_or(QString());
    if (!code.isEmpty())
        options.queryParams.append({QStringLiteral("invite"), code}); // encoded as a query value
    std::optional<Academy> storeAcademy;
    if (AcademyProvider *store = academies())
        storeAcademy = store->getAcademyById(m_invite.academyId);
    std::optional<Channel> storeChannel;
    if (ChannelProvider *store = channels())
        for (const Channel &c : store->allChannels())
            if (c.id == m_invite.channelId)
                storeChannel = c;

    // Both requests at once; the academy only when the store lacks it.
    const QString academyPath = QStringLiteral("/api/v1/academies/") + QString::number(m_invite.academyId);
    const QString channelPath = QStringLiteral("/api/v1/channels/") + QString::number(m_invite.channelId);
    std::optional<QCoro::Task<ApiResponse>> academyRequest;
    if (!storeAcademy)
        academyRequest.emplace(ApiClient::get(academyPath, options));
    QCoro::Task<ApiResponse> channelRequest = ApiClient::get(channelPath, options);
    std::optional<ApiResponse> academyResponse;
    if (academyRequest)
        academyResponse = co_await std::move(*academyRequest);
    const ApiResponse channelResponse = co_await std::move(channelRequest);
    if (!stillCurrent())
        co_return;

    std::optional<Academy> academy = storeAcademy;
    if (academyResponse && academyResponse->isSuccess() && !academyResponse->json().isEmpty())
        academy = Academy::fromJson(academyResponse->json());
    std::optional<Channel> channel = storeChannel;
    int count = 0;
    const QJsonObject channelJson = channelResponse.json();
    const bool channelOk = channelResponse.isSuccess() && !channelJson.isEmpty();
    if (channelOk) {
        if (!channel)
            channel = Channel::fromJson(channelJson);
        count = int(EmbedCardSupport::readInteger(channelJson.value(QStringLiteral("participant_count"))).value_or(0));
        if (!academy && channelJson.value(QStringLiteral("academy")).isObject())
            academy = Academy::fromJson(channelJson.value(QStringLiteral("academy")).toObject());
    }
    if (channelOk && channel) {
        setCache(key, QJsonObject{{QStringLiteral("academy"), academy ? academy->toJson().toJsonObject() : QJsonValue(QJsonValue::Null)},
                                  {QStringLiteral("channel"), channel->toJson().toJsonObject()},
                                  {QStringLiteral("participant_count"), count}});
    }
    m_academy = academy;
    m_channel = channel ? *channel : placeholderChannel(); // the placeholder is never cached
    m_participantCount = count;
    m_loading = false;
    emit changed();
}

// ---------------------------------------------------------------------------------------------
// The call engine

QString VoiceInviteEmbedCard::computeVoiceSignature() const
{
    if (!m_voice)
        return {};
    const QList<qint64> ids = m_voice->getParticipants(m_invite.channelId);
    QStringList first;
    for (int i = 0; i < ids.size() && i < 4; ++i)
        first.append(QString::number(ids.at(i)));
    return QString::fromLatin1(connected() ? "true" : "false") + u':' + QString::number(ids.size()) + u':' + first.join(u',');
}

void VoiceInviteEmbedCard::syncVoiceListener()
{
    if (m_listened != m_voice) {
        disconnect(m_voiceConnection);
        m_listened = m_voice;
        if (m_voice) {
            m_voiceConnection = connect(m_voice, &VoiceProvider::changed, this, [this] {
                const QString signature = computeVoiceSignature();
                if (signature == m_voiceSignature)
                    return;
                m_voiceSignature = signature;
                ++m_rebuilds;
                emit changed();
            });
        }
    }
    m_voiceSignature = computeVoiceSignature();
}

// ---------------------------------------------------------------------------------------------
// Derived values

QString VoiceInviteEmbedCard::face() const
{
    if (m_error)
        return QStringLiteral("error");
    if (m_loading)
        return QStringLiteral("skeleton");
    return QStringLiteral("loaded");
}

QString VoiceInviteEmbedCard::academyName() const
{
    return m_academy && !m_academy->name.isEmpty() ? m_academy->name : AppLocalizations::current().theAcademy();
}

QString VoiceInviteEmbedCard::academyIconUrl() const
{
    return m_academy ? m_academy->iconUrl : QString();
}

QString VoiceInviteEmbedCard::fallbackLetter() const
{
    const QString letter = m_academy ? EmbedCardSupport::firstGraphemeUpper(m_academy->name) : QString();
    return letter.isEmpty() ? QStringLiteral("A") : letter;
}

QString VoiceInviteEmbedCard::kind() const
{
    const QString channelType = m_channel ? m_channel->type : QString();
    if (m_invite.isStage() || channelType == QLatin1String("stage"))
        return QStringLiteral("stage");
    if (m_invite.isQueue() || channelType == QLatin1String("queue"))
        return QStringLiteral("queue");
    return QStringLiteral("voice");
}

QString VoiceInviteEmbedCard::channelName() const
{
    if (m_channel)
        return m_channel->name;
    const AppLocalizations &l10n = AppLocalizations::current();
    const QString k = kind();
    return k == QLatin1String("stage") ? l10n.stageChannel() : (k == QLatin1String("queue") ? l10n.queueVoice() : l10n.voiceChannel());
}

QString VoiceInviteEmbedCard::badge() const
{
    const AppLocalizations &l10n = AppLocalizations::current();
    const QString k = kind();
    return k == QLatin1String("stage") ? l10n.stageBadge() : (k == QLatin1String("queue") ? l10n.queueBadge() : l10n.voiceBadge());
}

QString VoiceInviteEmbedCard::joinLabel() const
{
    const AppLocalizations &l10n = AppLocalizations::current();
    const QString k = kind();
    return k == QLatin1String("stage") ? l10n.joinStageCall() : (k == QLatin1String("queue") ? l10n.joinQueueCall() : l10n.joinVoiceCall());
}

int VoiceInviteEmbedCard::participantCount() const
{
    const int live = m_voice ? int(m_voice->getParticipants(m_invite.channelId).size()) : 0;
    return live > 0 ? live : m_participantCount;
}

QString VoiceInviteEmbedCard::countText() const
{
    const int n = participantCount();
    const AppLocalizations &l10n = AppLocalizations::current();
    return n < 1 ? l10n.liveChannelInvite() : l10n.voiceParticipantsCount(n);
}

bool VoiceInviteEmbedCard::connected() const
{
    return m_voice && m_voice->currentVoiceChannelId == m_invite.channelId;
}

// ---------------------------------------------------------------------------------------------
// Joining

void VoiceInviteEmbedCard::join()
{
    if (m_joining || m_invite.academyId < 1 || m_invite.channelId < 1)
        return;
    EmbedCardSupport::detach(joinTask());
}

QCoro::Task<void> VoiceInviteEmbedCard::joinTask()
{
    QPointer<VoiceInviteEmbedCard> self(this);
    const VoiceChannelInvite invite = m_invite;
    const QString name = academyName();
    m_joining = true;
    emit changed();
    QPointer<AcademyProvider> store = academies();
    const AppLocalizations &l10n = AppLocalizations::current();
    if (!store || !store->isMember(invite.academyId)) {
        const QString code = invite.invite.value_or(QString());
        // A code that is not a plain code is refused before anything is sent.
        if (!code.isEmpty() && !EmbedCardSupport::isValidCode(code)) {
            emit toastRequested(QStringLiteral("error"), l10n.failedToJoinAcademy(name));
            m_joining = false;
            emit changed();
            co_return;
        }
        const QString path = !code.isEmpty()
            ? QStringLiteral("/api/v1/invites/") + ApiAddress::pathSegment(code) + QStringLiteral("/accept")
            : QStringLiteral("/api/v1/academies/") + QString::number(invite.academyId) + QStringLiteral("/members");
        const ApiResponse response = co_await ApiClient::post(path);
        if (!self)
            co_return;
        if (!response.isSuccess() && response.statusCode() != 409) {
            const QString message = response.errorMessage();
            emit toastRequested(QStringLiteral("error"), message.isEmpty() ? l10n.failedToJoinAcademy(name) : message);
            m_joining = false;
            emit changed();
            co_return;
        }
        if (store)
            co_await store->fetchAcademies();
    }
    if (!self)
        co_return;
    emit joined();
    emit openAcademyRequested(QString::number(invite.academyId), QString::number(invite.channelId), invite.invite.value_or(QString()));
    if (!connected())
        emit joinVoiceRequested(QString::number(invite.channelId), QString::number(invite.academyId), name, channelName(),
                                kind() == QLatin1String("queue"), kind() == QLatin1String("stage"));
    m_joining = false;
    emit changed();
}
