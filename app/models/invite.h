#pragma once

#include "korvel_app_export.h"
#include "models/ordered_json.h"
#include "models/timestamp.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <algorithm>
#include <climits>
#include <optional>

// An academy invite code.
struct KORVEL_APP_EXPORT Invite {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(int maxUses READ maxUsesInt CONSTANT)
    Q_PROPERTY(int uses READ usesInt CONSTANT)
    Q_PROPERTY(bool isExpired READ isExpired)

public:
    qint64 id = 0;
    QString code;
    qint64 maxUses = 0; // 0: unlimited
    qint64 uses = 0;
    std::optional<Timestamp> expiresAt; // none: never expires

    static Invite fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    bool isExpired() const;

    QString idText() const { return QString::number(id); }
    int maxUsesInt() const { return int(std::clamp<qint64>(maxUses, 0, INT_MAX)); }
    int usesInt() const { return int(std::clamp<qint64>(uses, 0, INT_MAX)); }
};

Q_DECLARE_METATYPE(Invite)
