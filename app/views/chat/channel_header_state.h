#pragma once

#include "korvel_app_export.h"
#include "config/app_icon_data.h"
#include "models/channel.h"
#include "providers/group_provider.h"
#include "providers/member_provider.h"
#include "providers/voice_provider.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What the channel header shows beyond the channel's own fields: the type icon with its group
// role, the group pill and the subtitle. It follows the group store and the call engine, and
// opens the group's details with the one group-management rule.
class KORVEL_APP_EXPORT ChannelHeaderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant channel READ channel WRITE setChannel NOTIFY inputsChanged)
    Q_PROPERTY(QObject *groupProvider READ groupProviderObject WRITE setGroupProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QObject *voiceProvider READ voiceProviderObject WRITE setVoiceProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QObject *memberProvider READ memberProviderObject WRITE setMemberProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QString academyOwnerId READ academyOwnerId WRITE setAcademyOwnerId NOTIFY inputsChanged)
    Q_PROPERTY(QString selfId READ selfId WRITE setSelfId NOTIFY inputsChanged)
    Q_PROPERTY(bool isRulesChannel READ isRulesChannel WRITE setRulesChannel NOTIFY inputsChanged)

    Q_PROPERTY(AppIconData icon READ icon NOTIFY changed)
    Q_PROPERTY(QString roleTooltip READ roleTooltip NOTIFY changed)
    Q_PROPERTY(QString groupName READ groupName NOTIFY changed)
    Q_PROPERTY(QString groupColor READ groupColor NOTIFY changed)
    Q_PROPERTY(QString groupId READ groupIdText NOTIFY changed)
    Q_PROPERTY(bool groupKnown READ groupKnown NOTIFY changed)
    Q_PROPERTY(bool groupTappable READ groupTappable NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)

public:
    explicit ChannelHeaderState(QObject *parent = nullptr);

    QVariant channel() const { return QVariant::fromValue(m_channel); }
    void setChannel(const QVariant &channel);
    QObject *groupProviderObject() const { return m_groups; }
    void setGroupProviderObject(QObject *object);
    QObject *voiceProviderObject() const { return m_voice; }
    void setVoiceProviderObject(QObject *object);
    QObject *memberProviderObject() const { return m_members; }
    void setMemberProviderObject(QObject *object);
    QString academyOwnerId() const { return m_academyOwnerId; }
    void setAcademyOwnerId(const QString &id);
    QString selfId() const { return m_selfId; }
    void setSelfId(const QString &id);
    bool isRulesChannel() const { return m_rules; }
    void setRulesChannel(bool value);

    AppIconData icon() const { return m_icon; }
    QString roleTooltip() const { return m_roleTooltip; }
    QString groupName() const { return m_groupName; }
    QString groupColor() const { return m_group ? m_group->color : QString(); }
    QString groupIdText() const { return m_groupId > 0 ? QString::number(m_groupId) : QString(); }
    bool groupKnown() const { return m_group.has_value(); }
    bool groupTappable() const { return m_groups && m_groupId > 0; }
    QString subtitle() const { return m_subtitle; }

    // The pill's tap: looks the group up (loading the academy's groups when it is not known
    // yet) and opens its details with whether the user may manage it.
    Q_INVOKABLE void openGroup();
    Q_INVOKABLE QString unreadBadge(int count) const;
    Q_INVOKABLE int sidePadding(bool isMobile, double width) const;

signals:
    void inputsChanged();
    void changed();

private:
    void recompute();
    QCoro::Task<void> openGroupTask();

    Channel m_channel;
    QPointer<GroupProvider> m_groups;
    QPointer<VoiceProvider> m_voice;
    QPointer<MemberProvider> m_members;
    QString m_academyOwnerId;
    QString m_selfId;
    bool m_rules = false;

    AppIconData m_icon;
    QString m_roleTooltip;
    QString m_groupName;
    std::optional<LearningGroupInfo> m_group;
    qint64 m_groupId = 0;
    QString m_subtitle;
};
