#pragma once

#include "models/ordered_json.h"

#include <QColor>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>

// A named, coloured set of permission bits of one academy; also a badge or a paid role.
struct Role {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QString iconUrl MEMBER iconUrl CONSTANT)
    Q_PROPERTY(bool showBadge MEMBER showBadge CONSTANT)
    Q_PROPERTY(bool isDefault MEMBER isDefault CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(bool hasIcon READ hasIcon CONSTANT)

public:
    qint64 id = 0;
    qint64 academyId = 0;
    QString name;
    QString color; // hex text as User::parseHexColor reads it
    qint64 permissions = 0;
    bool isDefault = false; // the academy's everyone role
    qint64 position = 0;
    QString iconUrl;
    bool showBadge = false;
    QString description;
    qint64 priceEmeralds = 0;
    bool isPurchasable = false;
    QString periodType = QStringLiteral("one_time");
    QString approvalStatus = QStringLiteral("approved");
    QString rejectionReason;

    static Role fromJson(const QJsonObject &json);
    // "is_default" is not written.
    OrderedJson toJson() const;

    QString idText() const { return QString::number(id); }

    // Any shared bit; no administrator shortcut at role level.
    bool hasPermission(qint64 mask) const { return (permissions & mask) != 0; }
    // The colour text read as a colour; none when it cannot be read.
    std::optional<QColor> parsedColor() const;
    QColor resolveColor(const QColor &fallback) const { return parsedColor().value_or(fallback); }

    bool isMonthly() const { return periodType == QLatin1StringView("monthly"); }
    bool isRejected() const { return approvalStatus == QLatin1StringView("rejected"); }
    bool isPendingReview() const { return approvalStatus == QLatin1StringView("pending"); }
    bool isApproved() const { return approvalStatus.isEmpty() || approvalStatus == QLatin1StringView("approved"); }
    bool hasIcon() const { return !iconUrl.isEmpty(); }
};

Q_DECLARE_METATYPE(Role)
