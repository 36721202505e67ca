#pragma once

#include "korvel_app_export.h"
#include "services/emoji_descriptor.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the inspector shows of one emoji text (Unicode, shortcode or custom tag).
class KORVEL_APP_EXPORT EmojiInspectorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString emoji READ emoji WRITE setEmoji NOTIFY changed)
    Q_PROPERTY(QString shortcode READ shortcode NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(bool showDisplayName READ showDisplayName NOTIFY changed)
    Q_PROPERTY(bool isCustom READ isCustom NOTIFY changed)
    Q_PROPERTY(QString customEmojiId READ customEmojiId NOTIFY changed)
    Q_PROPERTY(QString academyId READ academyId NOTIFY changed)
    Q_PROPERTY(QString academyName READ academyName NOTIFY changed)
    Q_PROPERTY(bool showOriginCard READ showOriginCard NOTIFY changed)

public:
    explicit EmojiInspectorState(QObject *parent = nullptr) : QObject(parent) {}

    // The readable name is a line of its own only when it says more than the slug.
    static bool namesDiffer(const QString &displayName, const QString &slug);

    QString emoji() const { return m_emoji; }
    void setEmoji(const QString &emoji);
    QString shortcode() const { return m_resolved.shortcode; }
    QString displayName() const { return m_resolved.displayName; }
    bool showDisplayName() const { return namesDiffer(m_resolved.displayName, m_resolved.slug); }
    bool isCustom() const { return m_resolved.isCustom; }
    QString customEmojiId() const;
    QString academyId() const { return m_resolved.academyId ? QString::number(*m_resolved.academyId) : QString(); }
    QString academyName() const { return m_resolved.academyName.value_or(QString()); }
    bool showOriginCard() const { return m_resolved.isCustom && m_resolved.customEmojiId.value_or(0) > 0; }

    // Puts the shortcode on the clipboard and says so in a toast of the context's window.
    Q_INVOKABLE void copyShortcode(QObject *context) const;

signals:
    void changed();

private:
    QString m_emoji;
    ResolvedEmoji m_resolved;
};
