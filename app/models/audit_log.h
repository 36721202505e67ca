#pragma once

#include "korvel_app_export.h"
#include "models/ordered_json.h"
#include "models/timestamp.h"
#include "models/user.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>

// One entry of an academy's audit log: who did what to which target.
struct KORVEL_APP_EXPORT AuditLog {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString userId READ userIdText CONSTANT)
    Q_PROPERTY(QString action MEMBER action CONSTANT)
    Q_PROPERTY(QString targetName MEMBER targetName CONSTANT)

public:
    qint64 id = 0;
    qint64 userId = 0; // who acted
    std::optional<User> user;
    QString action;
    QString targetName;
    Timestamp createdAt;

    static AuditLog fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    QString idText() const { return QString::number(id); }
    QString userIdText() const { return QString::number(userId); }
};

Q_DECLARE_METATYPE(AuditLog)
