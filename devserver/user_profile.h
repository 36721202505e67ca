#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QString>

// The signed-in sample user as the server keeps it: read from me.json, changed by PATCH.
class UserProfile {
public:
    void reset(QJsonObject user, QSet<QString> takenUsernames);

    const QJsonObject &user() const { return m_user; }
    qint64 id() const { return m_user.value(QStringLiteral("id")).toInteger(); }

    struct Change {
        bool ok = false;
        QString error;         // the backend's error text when not ok
        QJsonObject changed;   // the fields that were written (for USER_UPDATE)
    };
    // Validates every field first, then applies them all, or none.
    Change apply(const QJsonObject &patch, const QDateTime &now);

private:
    QJsonObject m_user;
    QSet<QString> m_taken; // lower-cased usernames of the other sample users
};
