#pragma once

#include "models/ordered_json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>

// How notifications reach this device. `auto` is a keyword, hence `auto_`; on the wire "auto".
enum class NotificationDeliveryMode { auto_, fcm, backgroundService, none };

// Lower-cased, not trimmed; no text and unknown texts give auto.
NotificationDeliveryMode notificationDeliveryModeFromString(const std::optional<QString> &text);
// The JSON text: "auto", "fcm", "backgroundService", "none".
QString notificationDeliveryModeName(NotificationDeliveryMode mode);
// The shown name in the current language.
QString notificationDeliveryModeDisplayName(NotificationDeliveryMode mode);

// The kinds of notification the switches govern.
enum class NotificationType { directMessage, mention, reply, reaction, incomingCall, system };

// The user's notification preferences on this device.
struct NotificationSettings {
    Q_GADGET
    Q_PROPERTY(bool enableAll MEMBER enableAll CONSTANT)
    Q_PROPERTY(bool directMessages MEMBER directMessages CONSTANT)
    Q_PROPERTY(bool mentions MEMBER mentions CONSTANT)
    Q_PROPERTY(bool replies MEMBER replies CONSTANT)
    Q_PROPERTY(bool reactions MEMBER reactions CONSTANT)
    Q_PROPERTY(bool incomingCalls MEMBER incomingCalls CONSTANT)
    Q_PROPERTY(bool showPreview MEMBER showPreview CONSTANT)
    Q_PROPERTY(bool playSound MEMBER playSound CONSTANT)
    Q_PROPERTY(bool inAppToasts MEMBER inAppToasts CONSTANT)
    Q_PROPERTY(bool flashTaskbar MEMBER flashTaskbar CONSTANT)
    Q_PROPERTY(bool backgroundKeepAlive MEMBER backgroundKeepAlive CONSTANT)
    Q_PROPERTY(QString deliveryMode READ deliveryModeName CONSTANT)

public:
    bool enableAll = true;
    bool directMessages = true;
    bool mentions = true;
    bool replies = true;
    bool reactions = true;
    bool incomingCalls = true;
    bool showPreview = true;
    bool playSound = true;
    bool vibrate = true;        // kept and sent; nothing here reads it
    bool hapticFeedback = true; // kept and sent; nothing here reads it
    bool inAppToasts = true;
    bool flashTaskbar = true;
    bool backgroundKeepAlive = false;
    NotificationDeliveryMode deliveryMode = NotificationDeliveryMode::auto_;

    // Tolerant: a value of the wrong kind reads as that field's default.
    static NotificationSettings fromJson(const QJsonObject &json);
    // Strict: none when any flag is not a boolean (or null) or the mode is not text (or null).
    static std::optional<NotificationSettings> tryFromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    // The stored form.
    QByteArray encode() const;
    // Never fails: text that is not a well-typed JSON object gives the defaults as a whole.
    static NotificationSettings decode(const QByteArray &text);

    struct Changes {
        std::optional<bool> enableAll;
        std::optional<bool> directMessages;
        std::optional<bool> mentions;
        std::optional<bool> replies;
        std::optional<bool> reactions;
        std::optional<bool> incomingCalls;
        std::optional<bool> showPreview;
        std::optional<bool> playSound;
        std::optional<bool> inAppToasts;
        std::optional<bool> flashTaskbar;
        std::optional<bool> backgroundKeepAlive;
        std::optional<NotificationDeliveryMode> deliveryMode;
    };
    // vibrate and hapticFeedback always carry over.
    NotificationSettings copyWith(const Changes &changes) const;

    // Whether a notification of this kind may be shown: the master switch and the kind's own.
    bool allows(NotificationType type) const;

    QString deliveryModeName() const { return notificationDeliveryModeName(deliveryMode); }

    friend bool operator==(const NotificationSettings &, const NotificationSettings &) = default;
};

Q_DECLARE_METATYPE(NotificationSettings)
