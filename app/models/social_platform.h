#pragma once

#include "config/app_icon_data.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <array>
#include <optional>

class AppLocalizations;

// The platforms a profile link can point to, in picker order.
class SocialPlatform {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString brandName READ brandName CONSTANT)
    Q_PROPERTY(QString handlePrefix READ handlePrefix CONSTANT)
    Q_PROPERTY(QString searchKeyword READ searchKeyword CONSTANT)
    Q_PROPERTY(QString inputHint READ inputHint CONSTANT)
    Q_PROPERTY(QColor brandColor READ brandColor CONSTANT)

public:
    enum Value {
        telegram, instagram, youtube, x, github, figma, behance, dribbble, gitlab, stackoverflow,
        codepen, devto, rovariz, tiktok, linkedin, twitch, spotify, steam, medium, patreon,
        facebook, threads, reddit, website,
    };
    Q_ENUM(Value)
    static constexpr int count = 24;

    constexpr SocialPlatform(Value value = website) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr operator Value() const { return m_value; }

    // The stored id: the enumeration name ("telegram", ..., "website").
    QString id() const;
    QString brandName() const;
    // "@" for platforms whose handles are written with one, else empty.
    QString handlePrefix() const;
    // Extra word the picker's search matches besides the brand name.
    QString searchKeyword() const;
    // Example input shown in the link editor.
    QString inputHint() const;
    QColor brandColor() const;
    AppIconData icon() const;
    QString localizedName(const AppLocalizations &localizations) const;

    // Every platform in picker order.
    static const std::array<SocialPlatform, count> &all();
    // The platform of a stored id (trimmed, any case; a few old ids are aliases); website when unknown.
    static SocialPlatform fromId(const QString &text);
    // The platform pasted text points to; none when it looks like no link at all.
    static std::optional<SocialPlatform> tryDetectPlatform(const QString &text);

private:
    Value m_value;
};

Q_DECLARE_METATYPE(SocialPlatform)
