#pragma once

#include "models/ordered_json.h"
#include "models/timestamp.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>

class AppLocalizations;

enum class NotificationUrgency { normal, high, critical };

// Lower-cased, not trimmed: "high", "critical" or "urgent"; anything else (and no text) is normal.
NotificationUrgency notificationUrgencyFromString(const std::optional<QString> &text);
// The JSON text: the value's name.
QString notificationUrgencyName(NotificationUrgency urgency);

// One entry of the platform's notice inbox.
struct SystemNotificationItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QString urgency READ urgencyName CONSTANT)
    Q_PROPERTY(QString actionUrl READ actionUrlText CONSTANT)
    Q_PROPERTY(QString actionLabel READ actionLabelText CONSTANT)
    Q_PROPERTY(QString imageUrl READ imageUrlText CONSTANT)
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(bool isRead MEMBER isRead CONSTANT)
    Q_PROPERTY(bool isWelcome READ isWelcome CONSTANT)

public:
    // The inbox's own built-in welcome entry.
    static inline const QString welcomeId = QStringLiteral("welcome_system_notif_001");

    QString id;
    QString title;
    QString body;
    NotificationUrgency urgency = NotificationUrgency::normal;
    Timestamp createdAt;
    std::optional<QString> actionUrl;
    std::optional<QString> actionLabel;
    std::optional<QString> imageUrl;
    QString category = QStringLiteral("announcement");
    bool isRead = false;
    std::optional<QJsonObject> extraData;

    SystemNotificationItem() = default;
    SystemNotificationItem(QString id, QString title, QString body, NotificationUrgency urgency, Timestamp createdAt,
                           QString category, bool isRead);

    // Never fails: a missing id is generated, a missing title is the localized default.
    static SystemNotificationItem fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
    // The stored form, one text per entry.
    QByteArray encode() const;

    struct Changes {
        std::optional<QString> id;
        std::optional<Timestamp> createdAt;
        std::optional<QString> actionUrl;
        std::optional<QString> actionLabel;
        std::optional<QString> imageUrl;
        std::optional<bool> isRead;
        std::optional<QJsonObject> extraData;
    };
    // Title, body, urgency and category always carry over.
    SystemNotificationItem copyWith(const Changes &changes) const;

    bool isWelcome() const { return id == welcomeId; }
    // The welcome entry shows fixed texts in the given language; others their own.
    QString localizedTitle(const AppLocalizations &localizations) const;
    QString localizedBody(const AppLocalizations &localizations) const;

    QString urgencyName() const { return notificationUrgencyName(urgency); }
    QString actionUrlText() const { return actionUrl.value_or(QString()); }
    QString actionLabelText() const { return actionLabel.value_or(QString()); }
    QString imageUrlText() const { return imageUrl.value_or(QString()); }

    // The default title of an entry that came without one, in the current language.
    static QString defaultTitle();
};

Q_DECLARE_METATYPE(SystemNotificationItem)
