#include "views/academy/academy_rail_state.h"

#include "providers/channel_provider.h"
#include "providers/dm_provider.h"
#include "providers/message_provider.h"
#include "providers/voice_provider.h"
#include "services/system_notification_service.h"
#include "utils/merged_notifier.h"
#include "views/home/main_window_controller.h"

AcademyRailState::AcademyRailState(QObject *parent) : QObject(parent) {}

AcademyRailState::~AcademyRailState()
{
    disconnectAll();
    disconnect(m_storesConnection);
}

QObject *AcademyRailState::controller() const
{
    return m_controller.data();
}

void AcademyRailState::setController(QObject *controller)
{
    auto *typed = qobject_cast<MainWindowController *>(controller);
    if (typed == m_controller)
        return;
    disconnect(m_storesConnection);
    m_controller = typed;
    if (typed)
        m_storesConnection = connect(typed, &MainWindowController::storesChanged, this, &AcademyRailState::rewire);
    rewire();
    emit controllerChanged();
}

void AcademyRailState::disconnectAll()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
}

void AcademyRailState::rewire()
{
    disconnectAll();
    if (MainWindowController *c = m_controller) {
        if (MergedNotifier *n = c->academySidebarListenable())
            m_connections << connect(n, &MergedNotifier::changed, this, &AcademyRailState::refresh);
        if (ChannelProvider *channels = c->channelProvider())
            m_connections << connect(channels, &ChannelProvider::changed, this, &AcademyRailState::refresh);
        m_connections << connect(c, &MainWindowController::voiceTicksChanged, this, &AcademyRailState::refresh);
    }
    m_connections << connect(&SystemNotificationService::instance(), &SystemNotificationService::changed, this,
                             &AcademyRailState::refresh);
    refresh();
}

void AcademyRailState::refresh()
{
    QHash<qint64, int> unread;
    QSet<qint64> voice;
    int dm = SystemNotificationService::instance().unreadCount();
    if (MainWindowController *c = m_controller) {
        const ChannelProvider *channels = c->channelProvider();
        const MessageProvider *messages = c->messageProvider();
        if (channels && messages) {
            const QHash<qint64, int> counts = messages->unreadCounts();
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                if (it.value() <= 0)
                    continue;
                if (const std::optional<qint64> academy = channels->getAcademyIdForChannel(it.key()))
                    unread[*academy] += it.value();
            }
        }
        if (channels && c->voiceProvider()) {
            const VoiceProvider::AcademyLookup lookup = [channels](qint64 channelId) {
                return channels->getAcademyIdForChannel(channelId);
            };
            voice = c->voiceProvider()->getActiveVoiceAcademyIds(lookup);
        }
        if (const DmProvider *dms = c->dmProvider())
            dm += dms->totalUnreadCount();
    }
    if (unread == m_unread && voice == m_voice && dm == m_dmBadgeCount)
        return;
    m_unread = std::move(unread);
    m_voice = std::move(voice);
    m_dmBadgeCount = dm;
    ++m_revision;
    emit changed();
}

int AcademyRailState::unreadFor(const QString &academyId) const
{
    return m_unread.value(academyId.toLongLong());
}

bool AcademyRailState::hasActiveVoice(const QString &academyId) const
{
    return m_voice.contains(academyId.toLongLong());
}
