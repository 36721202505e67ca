#include "user_profile.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {
const QSet<QString> &statuses()
{
    static const QSet<QString> s{QStringLiteral("online"), QStringLiteral("idle"), QStringLiteral("dnd"),
                                 QStringLiteral("invisible"), QStringLiteral("offline")};
    return s;
}

const QSet<QString> &themes()
{
    static const QSet<QString> s{
        QStringLiteral("midnightDark"), QStringLiteral("obsidianDark"), QStringLiteral("nordDark"),
        QStringLiteral("draculaDark"),  QStringLiteral("oceanDark"),    QStringLiteral("emeraldDark"),
        QStringLiteral("amethystDark"), QStringLiteral("crimsonDark"),  QStringLiteral("mochaDark"),
        QStringLiteral("classicLight"), QStringLiteral("frostLight"),   QStringLiteral("sepiaLight"),
        QStringLiteral("solarLight"),   QStringLiteral("roseLight"),    QStringLiteral("sageLight"),
        QStringLiteral("lavenderLight"), QStringLiteral("latteLight"),  QStringLiteral("carbonLight")};
    return s;
}

// Text fields with their longest accepted length.
const QHash<QString, int> &textLimits()
{
    static const QHash<QString, int> s{{QStringLiteral("display_name"), 32}, {QStringLiteral("bio"), 190},
                                       {QStringLiteral("avatar_url"), 2048}, {QStringLiteral("banner_url"), 2048},
                                       {QStringLiteral("name_font"), 64}};
    return s;
}

// Accepted but not part of the profile object.
const QSet<QString> &deviceFields()
{
    static const QSet<QString> s{QStringLiteral("fcm_token"), QStringLiteral("push_token")};
    return s;
}

const QSet<QString> &listFields()
{
    static const QSet<QString> s{QStringLiteral("social_links"), QStringLiteral("recent_emojis"),
                                 QStringLiteral("recent_reactions"), QStringLiteral("recent_stickers"),
                                 QStringLiteral("recent_gifs")};
    return s;
}

QString checkUsername(const QString &name, const QSet<QString> &taken)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._]+$"));
    if (name.size() < 3)
        return QStringLiteral("Username is too short: use at least 3 characters");
    if (name.size() > 32)
        return QStringLiteral("Username is too long: use at most 32 characters");
    if (!allowed.match(name).hasMatch())
        return QStringLiteral("Username is invalid: only letters, numbers, dots and underscores");
    if (taken.contains(name.toLower()))
        return QStringLiteral("Username is already taken");
    return {};
}
} // namespace

void UserProfile::reset(QJsonObject user, QSet<QString> takenUsernames)
{
    m_user = std::move(user);
    m_taken = std::move(takenUsernames);
}

UserProfile::Change UserProfile::apply(const QJsonObject &patch, const QDateTime &now)
{
    Change change;
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        const QString &key = it.key();
        const QJsonValue value = it.value();
        QString error;
        if (key == QLatin1String("status")) {
            if (!statuses().contains(value.toString()))
                error = QStringLiteral("Invalid status");
        } else if (key == QLatin1String("manual_status")) {
            if (!value.isNull() && !statuses().contains(value.toString()))
                error = QStringLiteral("Invalid manual status");
        } else if (key == QLatin1String("theme")) {
            if (!themes().contains(value.toString()))
                error = QStringLiteral("Invalid theme");
        } else if (key == QLatin1String("language")) {
            const QString lang = value.toString();
            if (lang != QLatin1String("uz") && lang != QLatin1String("ru") && lang != QLatin1String("en"))
                error = QStringLiteral("Invalid language");
        } else if (key == QLatin1String("username")) {
            error = value.isString() ? checkUsername(value.toString(), m_taken) : QStringLiteral("Username is invalid");
        } else if (textLimits().contains(key)) {
            if (!value.isString())
                error = QStringLiteral("%1 must be a string").arg(key);
            else if (value.toString().size() > textLimits().value(key))
                error = QStringLiteral("%1 is too long").arg(key);
        } else if (listFields().contains(key)) {
            if (!value.isArray())
                error = QStringLiteral("%1 must be a list").arg(key);
        } else if (key == QLatin1String("notification_settings")) {
            if (!value.isObject())
                error = QStringLiteral("notification_settings must be an object");
        } else if (deviceFields().contains(key)) {
            if (!value.isString() && !value.isNull())
                error = QStringLiteral("%1 must be a string").arg(key);
        } else {
            error = QStringLiteral("Unknown field: %1").arg(key);
        }
        if (!error.isEmpty()) {
            change.error = error;
            return change;
        }
    }

    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (deviceFields().contains(it.key()))
            continue;
        m_user.insert(it.key(), it.value());
        change.changed.insert(it.key(), it.value());
    }
    const QString updatedAt = now.toUTC().toString(Qt::ISODateWithMs);
    m_user.insert(QStringLiteral("updated_at"), updatedAt);
    change.changed.insert(QStringLiteral("updated_at"), updatedAt);
    change.changed.insert(QStringLiteral("id"), m_user.value(QStringLiteral("id")));
    change.ok = true;
    return change;
}
