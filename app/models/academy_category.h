#pragma once

#include "config/app_icon_data.h"
#include "models/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// A discovery category academies are filed under, named in the three interface languages.
struct AcademyCategory {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(qint64 academyCount MEMBER academyCount CONSTANT)

public:
    qint64 id = 0;
    QString name;
    QString slug; // lower case
    QString description;
    QString nameUz;
    QString nameEn;
    QString nameRu;
    QString descUz;
    QString descEn;
    QString descRu;
    QMap<QString, QString> names;        // language code -> name
    QMap<QString, QString> descriptions; // language code -> description
    QString icon = QStringLiteral("groups"); // icon keyword
    qint64 sortOrder = 0;
    bool isActive = true;
    qint64 academyCount = 0;

    // Never fails; a field of the wrong kind reads as its default.
    static AcademyCategory fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    // The category that groups study circles and clubs ("study-groups", "study-clubs", "communities").
    bool isCommunities() const;

    // A language code ("uz", "ru_RU", "en-US"); always gives a text, possibly empty.
    QString localizedName(const QString &languageCode) const;
    QString localizedDescription(const QString &languageCode) const;
    // The icon the keyword stands for; unknown keywords give the grid.
    AppIconData iconData() const;

    // A copy in which the education category stands right after the communities category.
    static QList<AcademyCategory> normalizeOrder(const QList<AcademyCategory> &categories);

    QString idText() const { return QString::number(id); }
};

Q_DECLARE_METATYPE(AcademyCategory)
