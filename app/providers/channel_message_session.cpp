#include "providers/channel_message_session.h"

#include "views/home/main_window_controller.h"

#include <QJSEngine>

ChannelMessageSession::ChannelMessageSession(QObject *parent) : QObject(parent)
{
    connect(MainWindowController::registry(), SIGNAL(currentChanged()), this, SLOT(followCurrentWindow()));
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
    return &session;
}

void ChannelMessageSession::followCurrentWindow()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        QObject::disconnect(c);
    m_connections.clear();
    if (MainWindowController *window = MainWindowController::current())
        m_connections.append(connect(window, &MainWindowController::storesChanged, this, &ChannelMessageSession::followStores));
    followStores();
}

void ChannelMessageSession::followStores()
{
    // Keeps the window's own connection (the first), drops the store ones.
    while (m_connections.size() > 1)
        QObject::disconnect(m_connections.takeLast());
    if (ChannelProvider *channels = this->channels())
        m_connections.append(connect(channels, &ChannelProvider::changed, this, &ChannelMessageSession::onChannelsChanged));
    if (MessageProvider *messages = this->messages()) {
        m_connections.append(connect(messages, &MessageProvider::changed, this, &ChannelMessageSession::readoutChanged));
        m_connections.append(connect(messages->typingSignal(), &ChannelTypingSignal::changed, this,
                                     &ChannelMessageSession::readoutChanged));
    }
    if (MainWindowController *window = MainWindowController::current(); window && window->academyProvider())
        m_connections.append(connect(window->academyProvider(), &AcademyProvider::changed, this,
                                     &ChannelMessageSession::openAcademyChosenElsewhere));
    m_followedChannel = selectedChannelId();
    emit storesChanged();
    emit activeChanged();
    emit readoutChanged();
}

void ChannelMessageSession::onChannelsChanged()
{
    const qint64 channelId = selectedChannelId();
    if (channelId != m_followedChannel) {
        m_followedChannel = channelId;
        emit activeChanged();
    }
    emit readoutChanged();
}

// An academy picked straight in the academy store (the plain readout) opens through the window,
// once the window made its own first choice.
void ChannelMessageSession::openAcademyChosenElsewhere()
{
    MainWindowController *window = MainWindowController::current();
    if (!window || !window->academyProvider() || !window->openedAcademyId())
        return;
    const std::optional<Academy> &selected = window->academyProvider()->selectedAcademy();
    if (selected && selected->id != *window->openedAcademyId())
        window->onAcademySelected(QVariant::fromValue(*selected));
}

ChannelProvider *ChannelMessageSession::channels() const
{
    const MainWindowController *window = MainWindowController::current();
    return window ? window->channelProvider() : nullptr;
}

MessageProvider *ChannelMessageSession::messages() const
{
    const MainWindowController *window = MainWindowController::current();
    return window ? window->messageProvider() : nullptr;
}

qint64 ChannelMessageSession::selectedChannelId() const
{
    const ChannelProvider *channels = this->channels();
    return channels && channels->selectedChannel() ? channels->selectedChannel()->id : 0;
}

MessageListModel *ChannelMessageSession::activeMessages() const
{
    MessageProvider *messages = this->messages();
    if (!messages || m_followedChannel <= 0)
        return nullptr;
    return messages->model(m_followedChannel);
}

QString ChannelMessageSession::unreadSummary() const
{
    const MessageProvider *messages = this->messages();
    const ChannelProvider *channels = this->channels();
    if (!messages || !channels)
        return QString();
    QStringList parts;
    const QHash<qint64, int> counts = messages->unreadCounts();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const auto channel = channels->getChannelById(it.key());
        parts.append(QStringLiteral("#%1 %2").arg(channel ? channel->name : QString::number(it.key())).arg(it.value()));
    }
    parts.sort();
    return parts.join(QStringLiteral(", "));
}

QString ChannelMessageSession::typingSummary() const
{
    const MessageProvider *messages = this->messages();
    if (!messages || m_followedChannel <= 0)
        return QString();
    QStringList ids;
    for (qint64 userId : messages->getTypingUsers(m_followedChannel))
        ids.append(QString::number(userId));
    return ids.join(QStringLiteral(", "));
}

void ChannelMessageSession::selectChannel(const QString &channelId)
{
    if (MainWindowController *window = MainWindowController::current())
        window->onChannelSelected(channelId);
}
