#pragma once

#include "korvel_app_export.h"
#include "models/ordered_json.h"

#include <QColor>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>

// One person of a queue channel: waiting in line, or the current speaker.
struct KORVEL_APP_EXPORT QueueParticipant {
    Q_GADGET
    Q_PROPERTY(QString userId READ userIdText CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl CONSTANT)
    Q_PROPERTY(QString accentColor MEMBER accentColor CONSTANT)
    Q_PROPERTY(QString nameFont MEMBER nameFont CONSTANT)
    Q_PROPERTY(QString effectiveName READ effectiveName CONSTANT)
    Q_PROPERTY(QString effectiveAvatarUrl READ effectiveAvatarUrlText CONSTANT)

public:
    qint64 userId = 0;
    qint64 joinedAt = 0; // ms since the epoch
    std::optional<qint64> disconnectedAt; // ms since the epoch
    QString username;
    QString displayName;
    QString avatarUrl;
    QString accentColor;
    QString nameFont = QStringLiteral("default");

    // Each value from the entry itself, else from its nested "user" object.
    static QueueParticipant fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    qint64 joinedAtMs() const;
    std::optional<QColor> primaryAccentColor() const;
    QString effectiveName() const;
    std::optional<QString> effectiveAvatarUrl() const;

    QString userIdText() const { return QString::number(userId); }
    QString effectiveAvatarUrlText() const { return effectiveAvatarUrl().value_or(QString()); }

    bool operator==(const QueueParticipant &) const = default;
};

Q_DECLARE_METATYPE(QueueParticipant)
