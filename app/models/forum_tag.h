#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// A tag that forum posts of one channel can carry.
struct ForumTag {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QString emoji MEMBER emoji CONSTANT)
    Q_PROPERTY(bool isModOnly MEMBER isModOnly CONSTANT)

public:
    qint64 id = 0;
    qint64 channelId = 0;
    qint64 academyId = 0;
    QString name;
    QString color;
    QString emoji;
    bool isModOnly = false;
    qint64 position = 0;

    static ForumTag fromJson(const QJsonObject &json);

    QString idText() const { return QString::number(id); }
};

Q_DECLARE_METATYPE(ForumTag)
