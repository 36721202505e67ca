#pragma once

#include "korvel_app_export.h"
#include "models/custom_emoji_details.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

// Which academy a custom emoji comes from: the server's details of the emoji (loaded once and
// cached), else what the inspector already knew. An answer for another emoji, or one arriving
// after the card is gone, changes nothing.
class KORVEL_APP_EXPORT EmojiOriginCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString emojiId READ emojiIdText WRITE setEmojiIdText NOTIFY changed)
    Q_PROPERTY(QString givenAcademyId READ givenAcademyIdText WRITE setGivenAcademyIdText NOTIFY changed)
    Q_PROPERTY(QString givenAcademyName MEMBER m_givenAcademyName NOTIFY changed)
    // "loading", "private", "academy" or "empty".
    Q_PROPERTY(QString face READ face NOTIFY changed)
    Q_PROPERTY(QString academyId READ academyIdText NOTIFY changed)
    Q_PROPERTY(QString academyName READ academyName NOTIFY changed)
    Q_PROPERTY(QString iconUrl READ iconUrl NOTIFY changed)
    Q_PROPERTY(bool verified READ verified NOTIFY changed)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY changed)

public:
    using Fetch = std::function<QCoro::Task<std::optional<CustomEmojiDetails>>(qint64 id)>;
    using CacheLookup = std::function<std::optional<CustomEmojiDetails>(qint64 id)>;

    explicit EmojiOriginCardState(QObject *parent = nullptr);
    EmojiOriginCardState(Fetch fetch, CacheLookup cached, QObject *parent = nullptr);

    qint64 emojiId() const { return m_emojiId; }
    void setEmojiId(qint64 id);
    QString emojiIdText() const { return QString::number(m_emojiId); }
    void setEmojiIdText(const QString &id) { setEmojiId(id.toLongLong()); }
    QString givenAcademyIdText() const { return QString::number(m_givenAcademyId); }
    void setGivenAcademyIdText(const QString &id);
    void setGiven(qint64 academyId, const QString &name);

    QString face() const;
    qint64 academyId() const;
    QString academyIdText() const { return QString::number(academyId()); }
    QString academyName() const;
    QString iconUrl() const;
    bool verified() const { return m_details && m_details->academyVerified; }
    int memberCount() const { return m_details ? int(m_details->academyMemberCount) : 0; }
    bool loading() const { return m_loading; }

signals:
    void changed();

private:
    QCoro::Task<void> load(qint64 id, quint64 generation);

    Fetch m_fetch;
    CacheLookup m_cached;
    qint64 m_emojiId = 0;
    qint64 m_givenAcademyId = 0;
    QString m_givenAcademyName;
    std::optional<CustomEmojiDetails> m_details;
    bool m_loading = false;
    quint64 m_generation = 0;
};
