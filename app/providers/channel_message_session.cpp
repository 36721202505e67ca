#include "providers/channel_message_session.h"

#include "providers/auth_provider.h"
#include "providers/channel_provider.h"
#include "providers/message_provider.h"
#include "providers/people_session.h"

#include <QDebug>
#include <QJSEngine>

ChannelMessageSession::ChannelMessageSession(QObject *parent) : QObject(parent)
{
    // The academy store may be made before or after these stores at sign-in.
    connect(&PeopleSession::instance(), &PeopleSession::storesChanged, this, &ChannelMessageSession::followAcademyStore);
}

ChannelMessageSession &ChannelMessageSession::instance()
{
    static ChannelMessageSession *session = new ChannelMessageSession();
    return *session;
}

ChannelMessageSession *ChannelMessageSession::create(QQmlEngine *, QJSEngine *)
{
    ChannelMessageSession &session = instance();
    QJSEngine::setObjectOwnership(&session, QJSEngine::CppOwnership);
    session.bind(AuthProvider::current());
    return &session;
}

void ChannelMessageSession::bind(AuthProvider *auth)
{
    if (!auth || auth == m_auth)
        return;
    if (m_auth)
        disconnect(m_auth, nullptr, this, nullptr);
    m_auth = auth;
    connect(auth, &AuthProvider::changed, this, &ChannelMessageSession::onSessionChanged);
    connect(auth, &QObject::destroyed, this, &ChannelMessageSession::stop);
    onSessionChanged();
}

void ChannelMessageSession::onSessionChanged()
{
    const bool signedIn = m_auth && m_auth->isAuthenticated() && m_auth->currentUser();
    if (!signedIn) {
        stop();
        return;
    }
    const qint64 userId = m_auth->currentUser()->id;
    if (m_channels && userId != m_userId)
        stop(); // another account: nothing of the former one survives
    if (!m_channels)
        start();
    m_messages->setCurrentUser(m_auth->currentUser());
}

void ChannelMessageSession::start()
{
    m_userId = m_auth->currentUser()->id;
    m_channels = std::make_unique<ChannelProvider>();
    m_messages = std::make_unique<MessageProvider>();
    m_channels->init(&m_auth->socket());
    m_messages->init(&m_auth->socket());
    connect(m_channels.get(), &ChannelProvider::changed, this, &ChannelMessageSession::followSelection);
    connect(m_messages.get(), &MessageProvider::changed, this, &ChannelMessageSession::readoutChanged);
    connect(m_messages->typingSignal(), &ChannelTypingSignal::changed, this, &ChannelMessageSession::readoutChanged);
    qDebug() << "[ChannelMessageSession] Stores made for the signed-in user";
    emit storesChanged();
    followAcademyStore();
}

void ChannelMessageSession::stop()
{
    if (!m_channels)
        return;
    QObject::disconnect(m_academyConnection);
    m_channels->clear();
    m_messages->clearAll();
    m_channels->dispose();
    m_messages->dispose();
    m_followedChannel = 0;
    m_userId = 0;
    // Views may still hold the models until they see the change.
    m_channels.release()->deleteLater();
    m_messages.release()->deleteLater();
    qDebug() << "[ChannelMessageSession] Stores released";
    emit storesChanged();
    emit activeChanged();
    emit readoutChanged();
}

void ChannelMessageSession::followAcademyStore()
{
    QObject::disconnect(m_academyConnection);
    AcademyProvider *academies = PeopleSession::instance().academies();
    if (!academies || !m_channels)
        return;
    m_academyConnection = connect(academies, &AcademyProvider::changed, this, &ChannelMessageSession::openSelectedAcademy);
    openSelectedAcademy();
}

void ChannelMessageSession::openSelectedAcademy()
{
    const AcademyProvider *academies = PeopleSession::instance().academies();
    if (!academies || !m_channels || !academies->selectedAcademy())
        return;
    const qint64 academyId = academies->selectedAcademy()->id;
    if (m_channels->selectedAcademyId() != academyId)
        m_channels->fetchChannels(academyId);
}

void ChannelMessageSession::followSelection()
{
    if (!m_channels || !m_messages)
        return;
    const auto &selected = m_channels->selectedChannel();
    const qint64 channelId = selected ? selected->id : 0;
    if (channelId == m_followedChannel)
        return;
    m_followedChannel = channelId;
    if (channelId > 0) {
        m_messages->setActiveChannel(channelId);
        if (!m_messages->hasLoadedChannel(channelId) && !m_messages->isLoading(channelId))
            m_messages->fetchMessages(channelId);
    } else {
        m_messages->clearActiveChannel();
    }
    emit activeChanged();
    emit readoutChanged();
}

MessageListModel *ChannelMessageSession::activeMessages() const
{
    if (!m_messages || m_followedChannel <= 0)
        return nullptr;
    return m_messages->model(m_followedChannel);
}

QString ChannelMessageSession::unreadSummary() const
{
    if (!m_messages || !m_channels)
        return QString();
    QStringList parts;
    const QHash<qint64, int> counts = m_messages->unreadCounts();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const auto channel = m_channels->getChannelById(it.key());
        parts.append(QStringLiteral("#%1 %2").arg(channel ? channel->name : QString::number(it.key())).arg(it.value()));
    }
    parts.sort();
    return parts.join(QStringLiteral(", "));
}

QString ChannelMessageSession::typingSummary() const
{
    if (!m_messages || m_followedChannel <= 0)
        return QString();
    QStringList ids;
    for (qint64 userId : m_messages->getTypingUsers(m_followedChannel))
        ids.append(QString::number(userId));
    return ids.join(QStringLiteral(", "));
}

void ChannelMessageSession::selectChannel(const QString &channelId)
{
    if (m_channels)
        m_channels->selectChannelById(channelId);
}
