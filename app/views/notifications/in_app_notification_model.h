#pragma once

#include "korvel_app_export.h"
#include "services/in_app_notification_item.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class LocalNotificationService;

// Where the column of cards stands in a window of the given width: 380 wide in the top-right
// corner from 650 px on, else the full width less 12 px a side, centred.
struct InAppNotificationColumn {
    static QRectF geometry(qreal windowWidth);
};

// The in-app cards of the notification service as rows, keyed by each card's serial, so a card
// keeps its view while others come and go. Forwards the view's dismiss, pause, resume and tap.
class KORVEL_APP_EXPORT InAppNotificationModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        CardIdRole = Qt::UserRole + 1,
        SerialRole,
        TitleRole,
        MessageRole,
        AvatarUrlRole,
        FallbackLetterRole,
        HasAvatarRole,
        IconRole,
        AccentColorRole,
        HasAccentRole,
    };

    // nullptr: the process's service.
    explicit InAppNotificationModel(LocalNotificationService *service = nullptr, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_items.size()); }

    Q_INVOKABLE void dismiss(const QString &cardId);
    Q_INVOKABLE void pause(const QString &cardId);
    Q_INVOKABLE void resume(const QString &cardId);
    // Runs the tap action of the card with this serial; false when it has none or is gone.
    Q_INVOKABLE bool activate(const QString &serial);
    Q_INVOKABLE QRectF columnGeometry(qreal windowWidth) const { return InAppNotificationColumn::geometry(windowWidth); }

signals:
    void countChanged();

private:
    void sync();

    QPointer<LocalNotificationService> m_service;
    QList<InAppNotificationItem> m_items;
};
