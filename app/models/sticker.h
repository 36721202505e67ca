#pragma once

#include "models/ordered_json.h"
#include "models/timestamp.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// An academy's sticker. A sticker message carries the whole record inline as its sticker code
// ("[sticker:id|url|name|format|animated]").
struct Sticker {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString academyId READ academyIdText CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString tags MEMBER tags CONSTANT)
    Q_PROPERTY(QString assetUrl MEMBER assetUrl CONSTANT)
    Q_PROPERTY(QString format MEMBER format CONSTANT)
    Q_PROPERTY(bool isAnimated MEMBER isAnimated CONSTANT)
    Q_PROPERTY(QString messageCode READ messageCode CONSTANT)

public:
    qint64 id = 0;
    qint64 academyId = 0;
    QString name;
    QString description;
    QString tags; // free text, not a list
    QString assetUrl;
    QString format = QStringLiteral("webp");
    bool isAnimated = false;
    qint64 creatorId = 0;
    std::optional<QString> academyName;
    std::optional<Timestamp> createdAt;
    std::optional<Timestamp> updatedAt;

    // `academyName`, when given (even empty), wins over the JSON's "academy_name".
    static Sticker fromJson(const QJsonObject &json, const std::optional<QString> &academyName = std::nullopt);
    OrderedJson toJson() const;

    QString idText() const { return QString::number(id); }
    QString academyIdText() const { return QString::number(academyId); }

    // The inline form of this sticker; nothing is escaped, so a name or URL holding "|" or "]"
    // does not read back.
    QString messageCode() const;
    // A sticker code (surrounding white space allowed); none for anything else. Only asset
    // addresses the media rule allows are accepted: the code comes from other people's messages.
    static std::optional<Sticker> tryParse(QStringView text);

    // 2..32 code points after trimming, without "|", "]" or control characters.
    static bool isValidName(QStringView name);
    // A sticker name proposed from an upload's file name, or `fallback` when none is valid.
    static QString suggestedName(const QString &fileName, const QString &fallback);

    // Stickers are identified by id alone.
    friend bool operator==(const Sticker &a, const Sticker &b) { return a.id == b.id; }
};

// One academy's stickers as the server lists them for the signed-in user.
struct AcademyStickerGroup {
    qint64 academyId = 0;
    QString academyName;
    QString academyIcon;
    QList<Sticker> stickers;

    static AcademyStickerGroup fromJson(const QJsonObject &json);
};

Q_DECLARE_METATYPE(Sticker)
