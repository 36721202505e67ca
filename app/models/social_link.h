#pragma once

#include "models/ordered_json.h"
#include "models/social_platform.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>

// One link on a person's profile: a platform id, the handle shown and the canonical link.
struct SocialLink {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString platform MEMBER platform CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool isFeatured MEMBER isFeatured CONSTANT)
    Q_PROPERTY(QString handleOrUsername READ handleOrUsername CONSTANT)
    Q_PROPERTY(QString displayValue READ displayValue CONSTANT)

public:
    QString id;
    QString platform = QStringLiteral("website");
    QString value; // normalised handle as shown
    QString url;   // canonical link to open
    QString label;
    bool isFeatured = false;

    // Never fails.
    static SocialLink fromJson(const QJsonObject &json);
    // "id", "platform", "value", "url", then "label" when set and "is_featured" when featured.
    OrderedJson toJson() const;

    // Normalises typed or pasted input for a platform; none when nothing usable is left.
    // Without an id, one is made from the platform, the current time and the input.
    static std::optional<SocialLink> parse(const QString &input, SocialPlatform platform,
                                           const QString &id = QString(), const QString &label = QString());

    SocialPlatform resolvedPlatform() const { return SocialPlatform::fromId(platform); }
    // The handle to show and copy.
    QString handleOrUsername() const;
    // The shorter text used when there is no handle.
    QString displayValue() const;

    friend bool operator==(const SocialLink &, const SocialLink &) = default;
};

Q_DECLARE_METATYPE(SocialLink)
