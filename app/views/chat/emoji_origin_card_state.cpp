#include "views/chat/emoji_origin_card_state.h"

#include "services/emoji_descriptor.h"

#include <QPointer>

EmojiOriginCardState::EmojiOriginCardState(QObject *parent)
    : EmojiOriginCardState([](qint64 id) { return EmojiDescriptor::fetchDetails(id); },
                           [](qint64 id) { return EmojiDescriptor::getCachedDetails(id); }, parent)
{
}

EmojiOriginCardState::EmojiOriginCardState(Fetch fetch, CacheLookup cached, QObject *parent)
    : QObject(parent), m_fetch(std::move(fetch)), m_cached(std::move(cached))
{
}

void EmojiOriginCardState::setGivenAcademyIdText(const QString &id)
{
    setGiven(id.toLongLong(), m_givenAcademyName);
}

void EmojiOriginCardState::setGiven(qint64 academyId, const QString &name)
{
    m_givenAcademyId = academyId;
    m_givenAcademyName = name;
    emit changed();
}

void EmojiOriginCardState::setEmojiId(qint64 id)
{
    if (id == m_emojiId && (m_details || m_loading))
        return;
    m_emojiId = id;
    ++m_generation;
    m_details = m_cached ? m_cached(id) : std::nullopt;
    m_loading = !m_details && id > 0;
    emit changed();
    if (m_loading)
        load(id, m_generation);
}

QCoro::Task<void> EmojiOriginCardState::load(qint64 id, quint64 generation)
{
    QPointer<EmojiOriginCardState> self(this);
    QCoro::Task<std::optional<CustomEmojiDetails>> request = m_fetch(id);
    std::optional<CustomEmojiDetails> details = co_await request;
    if (!self || generation != m_generation)
        co_return;
    m_details = std::move(details);
    m_loading = false;
    emit changed();
}

QString EmojiOriginCardState::face() const
{
    if (m_loading)
        return QStringLiteral("loading");
    if (m_details && !m_details->academyAccessible)
        return QStringLiteral("private");
    if (academyId() <= 0 && academyName().isEmpty())
        return QStringLiteral("empty");
    return QStringLiteral("academy");
}

qint64 EmojiOriginCardState::academyId() const
{
    if (!m_details)
        return m_givenAcademyId;
    if (m_details->academy)
        return m_details->academy->id;
    if (m_details->emoji.academyId >= 1)
        return m_details->emoji.academyId;
    return m_givenAcademyId;
}

QString EmojiOriginCardState::academyName() const
{
    if (m_details && !m_details->academyName.isEmpty())
        return m_details->academyName;
    if (m_details && m_details->academy && !m_details->academy->name.isEmpty())
        return m_details->academy->name;
    return m_givenAcademyName;
}

QString EmojiOriginCardState::iconUrl() const
{
    if (!m_details)
        return {};
    if (!m_details->academyIcon.isEmpty())
        return m_details->academyIcon;
    return m_details->academy ? m_details->academy->iconUrl : QString();
}
