#pragma once

#include "models/ordered_json.h"

#include <QJsonObject>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <optional>

// A channel category of an academy.
struct Category {
    Q_GADGET
    QML_VALUE_TYPE(category)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool isPrivate MEMBER isPrivate CONSTANT)

public:
    qint64 id = 0;
    qint64 academyId = 0;
    std::optional<qint64> groupId;
    QString name;
    qint64 position = 0;
    bool isPrivate = false;

    static Category fromJson(const QJsonObject &json);
    // "group_id" only when present.
    OrderedJson toJson() const;

    QString idText() const { return QString::number(id); }
};

Q_DECLARE_METATYPE(Category)
