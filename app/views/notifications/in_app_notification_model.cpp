#include "views/notifications/in_app_notification_model.h"

#include "services/local_notification_service.h"

QRectF InAppNotificationColumn::geometry(qreal windowWidth)
{
    if (windowWidth >= 650)
        return QRectF(windowWidth - 24 - 380, 16, 380, 0);
    return QRectF(12, 8, std::max<qreal>(0, windowWidth - 24), 0);
}

InAppNotificationModel::InAppNotificationModel(LocalNotificationService *service, QObject *parent)
    : QAbstractListModel(parent), m_service(service ? service : &LocalNotificationService::instance())
{
    connect(m_service, &LocalNotificationService::toastItemsChanged, this, &InAppNotificationModel::sync);
    m_items = m_service->toastItems();
}

int InAppNotificationModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant InAppNotificationModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const InAppNotificationItem &item = m_items.at(index.row());
    switch (role) {
    case CardIdRole: return item.id;
    case SerialRole: return QString::number(item.serial);
    case TitleRole: return item.title;
    case MessageRole: return item.message;
    case AvatarUrlRole: return item.avatarUrl.value_or(QString());
    case FallbackLetterRole: return item.fallbackLetter.value_or(QString());
    case HasAvatarRole: return item.avatarUrl.has_value() || item.fallbackLetter.has_value();
    case IconRole: return item.icon.value_or(0);
    case AccentColorRole: return item.accentColor.value_or(QColor());
    case HasAccentRole: return item.accentColor.has_value();
    default: return {};
    }
}

QHash<int, QByteArray> InAppNotificationModel::roleNames() const
{
    return {{CardIdRole, "cardId"},
            {SerialRole, "serial"},
            {TitleRole, "title"},
            {MessageRole, "message"},
            {AvatarUrlRole, "avatarUrl"},
            {FallbackLetterRole, "fallbackLetter"},
            {HasAvatarRole, "hasAvatar"},
            {IconRole, "icon"},
            {AccentColorRole, "accentColor"},
            {HasAccentRole, "hasAccent"}};
}

void InAppNotificationModel::sync()
{
    if (!m_service)
        return;
    const QList<InAppNotificationItem> next = m_service->toastItems();
    const int before = int(m_items.size());
    // Rows whose card left, from the bottom up; the survivors keep their order.
    for (int row = int(m_items.size()) - 1; row >= 0; --row) {
        const quint64 serial = m_items.at(row).serial;
        const bool kept = std::any_of(next.cbegin(), next.cend(), [serial](const InAppNotificationItem &i) { return i.serial == serial; });
        if (!kept) {
            beginRemoveRows({}, row, row);
            m_items.removeAt(row);
            endRemoveRows();
        }
    }
    for (int row = 0; row < next.size(); ++row) {
        if (row < m_items.size() && m_items.at(row).serial == next.at(row).serial)
            continue;
        beginInsertRows({}, row, row);
        m_items.insert(row, next.at(row));
        endInsertRows();
    }
    if (before != m_items.size())
        emit countChanged();
}

void InAppNotificationModel::dismiss(const QString &cardId)
{
    if (m_service)
        m_service->dismissToast(cardId);
}

void InAppNotificationModel::pause(const QString &cardId)
{
    if (m_service)
        m_service->pauseToastTimer(cardId);
}

void InAppNotificationModel::resume(const QString &cardId)
{
    if (m_service)
        m_service->resumeToastTimer(cardId);
}

bool InAppNotificationModel::activate(const QString &serial)
{
    for (const InAppNotificationItem &item : std::as_const(m_items)) {
        if (QString::number(item.serial) == serial) {
            if (!item.onTap)
                return false;
            const std::function<void()> tap = item.onTap;
            tap();
            return true;
        }
    }
    return false;
}
