#pragma once

#include "korvel_app_export.h"
#include "providers/group_provider.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ChannelProvider;
class MemberProvider;
class VoiceProvider;

// What a category header shows beside its name, worked out from the stores: the unread sum of
// its channels, the people in its voice rooms, the collapsed mark, its learning group and
// whether the user may manage that group. Each value notifies only when it changes, so a
// store's change that alters none of them repaints nothing.
class KORVEL_APP_EXPORT CategoryDerivedValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY inputsChanged)
    Q_PROPERTY(QString categoryGroupId READ categoryGroupId WRITE setCategoryGroupId NOTIFY inputsChanged)
    // The section's channels: [{id, type}].
    Q_PROPERTY(QVariantList channels READ channels WRITE setChannels NOTIFY inputsChanged)
    // Channel id to unread count.
    Q_PROPERTY(QVariantMap unreadCounts READ unreadCounts WRITE setUnreadCounts NOTIFY inputsChanged)
    Q_PROPERTY(bool isSearching READ isSearching WRITE setSearching NOTIFY inputsChanged)
    Q_PROPERTY(QString ownerId READ ownerId WRITE setOwnerId NOTIFY inputsChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY inputsChanged)
    Q_PROPERTY(QObject *channelProvider READ channelProvider WRITE setChannelProvider NOTIFY inputsChanged)
    Q_PROPERTY(QObject *voiceProvider READ voiceProvider WRITE setVoiceProvider NOTIFY inputsChanged)
    Q_PROPERTY(QObject *groupProvider READ groupProvider WRITE setGroupProvider NOTIFY inputsChanged)
    Q_PROPERTY(QObject *memberProvider READ memberProvider WRITE setMemberProvider NOTIFY inputsChanged)

    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY unreadCountChanged)
    Q_PROPERTY(int voiceCount READ voiceCount NOTIFY voiceCountChanged)
    Q_PROPERTY(bool isCollapsed READ isCollapsed NOTIFY collapsedChanged)
    Q_PROPERTY(bool shownCollapsed READ shownCollapsed NOTIFY collapsedChanged)
    // {id, name, color, academyId, hasIcon, canManage}; empty without a group.
    Q_PROPERTY(QVariantMap ownedGroup READ ownedGroupMap NOTIFY ownedGroupChanged)
    Q_PROPERTY(bool canManageGroup READ canManageGroup NOTIFY ownedGroupChanged)

public:
    explicit CategoryDerivedValues(QObject *parent = nullptr);

    QString categoryId() const { return m_categoryId ? QString::number(*m_categoryId) : QString(); }
    void setCategoryId(const QString &id);
    QString categoryGroupId() const { return m_categoryGroupId ? QString::number(*m_categoryGroupId) : QString(); }
    void setCategoryGroupId(const QString &id);
    QVariantList channels() const { return m_channels; }
    void setChannels(const QVariantList &channels);
    QVariantMap unreadCounts() const { return m_unreadCounts; }
    void setUnreadCounts(const QVariantMap &counts);
    bool isSearching() const { return m_searching; }
    void setSearching(bool searching);
    QString ownerId() const { return QString::number(m_ownerId); }
    void setOwnerId(const QString &id);
    QString userId() const { return m_userId ? QString::number(*m_userId) : QString(); }
    void setUserId(const QString &id);
    QObject *channelProvider() const;
    void setChannelProvider(QObject *store);
    QObject *voiceProvider() const;
    void setVoiceProvider(QObject *store);
    QObject *groupProvider() const;
    void setGroupProvider(QObject *store);
    QObject *memberProvider() const;
    void setMemberProvider(QObject *store);

    int unreadCount() const { return m_unreadCount; }
    int voiceCount() const { return m_voiceCount; }
    bool isCollapsed() const { return m_collapsed; }
    bool shownCollapsed() const { return m_collapsed && !m_searching; }
    const std::optional<LearningGroupInfo> &ownedGroup() const { return m_ownedGroup; }
    QVariantMap ownedGroupMap() const;
    bool canManageGroup() const { return m_canManageGroup; }

    // The group rule on its own: the group's flag, the academy's owner, or a member with the
    // administrator bit, 0x8 or 0x100000000 in the group's academy.
    static bool canManageGroupFor(const LearningGroupInfo &group, qint64 ownerId, std::optional<qint64> userId,
                                  const MemberProvider *members);

    // How many times a value changed; a bench and the tests count repaints by it.
    int changeCount() const { return m_changeCount; }

    // The collapsed mark's actions.
    Q_INVOKABLE void toggleCollapsed();

signals:
    void inputsChanged();
    void unreadCountChanged();
    void voiceCountChanged();
    void collapsedChanged();
    void ownedGroupChanged();

private:
    void recompute();
    void recomputeVoice();
    template<typename Store>
    void follow(QPointer<Store> &slot, QObject *store, void (CategoryDerivedValues::*handler)());

    std::optional<qint64> m_categoryId;
    std::optional<qint64> m_categoryGroupId;
    QVariantList m_channels;
    QList<qint64> m_voiceChannelIds;
    QList<qint64> m_channelIds;
    QVariantMap m_unreadCounts;
    bool m_searching = false;
    qint64 m_ownerId = 0;
    std::optional<qint64> m_userId;
    QPointer<ChannelProvider> m_channelStore;
    QPointer<VoiceProvider> m_voiceStore;
    QPointer<GroupProvider> m_groupStore;
    QPointer<MemberProvider> m_memberStore;

    int m_unreadCount = 0;
    int m_voiceCount = 0;
    bool m_collapsed = false;
    std::optional<LearningGroupInfo> m_ownedGroup;
    bool m_canManageGroup = false;
    int m_changeCount = 0;
};
