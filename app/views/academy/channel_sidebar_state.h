#pragma once

#include "korvel_app_export.h"
#include "models/academy.h"
#include "models/channel_group.h"
#include "views/academy/channel_sidebar_rules.h"
#include "views/common/app_dialog.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class ChannelProvider;
class GroupProvider;
class MemberProvider;
class OnboardingProvider;
class VoiceProvider;

// The channel sidebar's state: the search query and the groups it shows, the rights of the
// user, the stores it follows (the call engine only when the in-call flag flips), the Escape
// rule of the search field, and the delete, reorder, move and manage actions with their
// confirmations and toasts. Every rebuild is one `rebuilt` signal, counted in `revision`.
class KORVEL_APP_EXPORT ChannelSidebarState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A MainWindowController: its stores, selected academy and signed-in user.
    Q_PROPERTY(QObject *controller READ controller WRITE setController NOTIFY controllerChanged)
    // The item whose window shows the dialogs and toasts.
    Q_PROPERTY(QObject *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY rebuilt)
    Q_PROPERTY(int revision READ revision NOTIFY rebuilt)
    Q_PROPERTY(QString academyId READ academyIdText NOTIFY rebuilt)
    Q_PROPERTY(QString ownerId READ ownerIdText NOTIFY rebuilt)
    Q_PROPERTY(QString academyName READ academyName NOTIFY rebuilt)
    Q_PROPERTY(QString bannerUrl READ bannerUrl NOTIFY rebuilt)
    Q_PROPERTY(bool isVerified READ isVerified NOTIFY rebuilt)
    Q_PROPERTY(QString userId READ userIdText NOTIFY rebuilt)
    // The academy's categories, shown or not (the category menu offers collapse-all from 2).
    Q_PROPERTY(int categoryCount READ categoryCount NOTIFY rebuilt)
    Q_PROPERTY(bool canManageChannels READ canManageChannels NOTIFY rebuilt)
    Q_PROPERTY(bool canCreateChannels READ canCreateChannels NOTIFY rebuilt)
    Q_PROPERTY(bool isInCall READ isInCall NOTIFY rebuilt)
    // "empty_search", "sections" or "" (algorithm of the column's third item).
    Q_PROPERTY(QString content READ content NOTIFY rebuilt)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY rebuilt)

public:
    struct Stores {
        ChannelProvider *channels = nullptr;
        MemberProvider *members = nullptr;
        OnboardingProvider *onboarding = nullptr;
        VoiceProvider *voice = nullptr;
        GroupProvider *groups = nullptr; // the current group store, or none
    };
    // Seams for the dialogs and toasts; the defaults open them on the view's window.
    using Confirm = std::function<QCoro::Task<std::optional<bool>>(ConfirmRequest)>;
    using Toast = std::function<void(bool success, const QString &text)>;

    explicit ChannelSidebarState(QObject *parent = nullptr);
    ~ChannelSidebarState() override;

    // The update from the parent, in the order of the lifecycle: academy, stores, call engine,
    // group store.
    void setAcademy(const std::optional<Academy> &academy);
    void setCurrentUserId(std::optional<qint64> userId);
    void setStores(const Stores &stores);
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    void setToast(Toast toast) { m_toast = std::move(toast); }

    QObject *controller() const { return m_controller; }
    void setController(QObject *controller);
    QObject *view() const { return m_view; }
    void setView(QObject *view);

    QString searchText() const { return m_searchText; }
    QString searchQuery() const { return m_searchQuery; }
    int revision() const { return m_revision; }
    QString academyIdText() const { return m_academy ? QString::number(m_academy->id) : QString(); }
    QString academyName() const { return m_academy ? m_academy->name : QString(); }
    QString bannerUrl() const { return m_academy ? m_academy->bannerUrl : QString(); }
    bool isVerified() const { return m_academy && m_academy->isVerified; }
    QString ownerIdText() const { return m_academy ? QString::number(m_academy->ownerId) : QString(); }
    QString userIdText() const { return m_userId ? QString::number(*m_userId) : QString(); }
    int categoryCount() const;
    bool isInCall() const { return m_inCall; }
    QString content() const;
    QVariantList sections() const;

    ChannelSidebarRules::Rights rights() const;
    bool canManageChannels() const { return rights().manageChannels; }
    bool canCreateChannels() const { return rights().createChannels; }
    bool canManageChannel(const Channel &channel) const;
    QList<ChannelGroup> filteredChannelGroups() const;

    // ---- The title bar's search callbacks and the field's Escape key.
    Q_INVOKABLE void searchChanged(const QString &text);
    Q_INVOKABLE void searchCleared();
    // Opens the first matching channel through channelSelected; nothing without one.
    Q_INVOKABLE void searchSubmitted();
    // True when the key was handled; dropping the focus is asked through focusDropRequested.
    Q_INVOKABLE bool handleEscape(bool fieldHasFocus);

    // ---- Actions of the rows and menus; each returns at once without the right.
    QCoro::Task<void> handleDeleteChannel(qint64 channelId);
    QCoro::Task<void> handleDeleteCategory(qint64 categoryId);
    void handleMoveCategoryUp(qint64 categoryId) { moveCategory(categoryId, -1); }
    void handleMoveCategoryDown(qint64 categoryId) { moveCategory(categoryId, +1); }
    void handleMoveChannelUp(qint64 channelId) { moveChannel(channelId, -1); }
    void handleMoveChannelDown(qint64 channelId) { moveChannel(channelId, +1); }
    void handleMoveChannelToCategory(qint64 channelId);
    void handleManageChannels();

    // For views: ids are text.
    Q_INVOKABLE void deleteChannel(const QString &channelId);
    Q_INVOKABLE void deleteCategory(const QString &categoryId);
    Q_INVOKABLE void moveCategoryUp(const QString &categoryId);
    Q_INVOKABLE void moveCategoryDown(const QString &categoryId);
    Q_INVOKABLE void moveChannelUp(const QString &channelId);
    Q_INVOKABLE void moveChannelDown(const QString &channelId);
    Q_INVOKABLE void moveChannelToCategory(const QString &channelId);
    Q_INVOKABLE void manageChannels() { handleManageChannels(); }
    Q_INVOKABLE bool canManageChannelId(const QString &channelId) const;
    // The channel store's collapsed set, for the category menu.
    Q_INVOKABLE bool areAllCategoriesCollapsed() const;
    Q_INVOKABLE void collapseAllCategories();
    Q_INVOKABLE void expandAllCategories();

signals:
    void rebuilt();
    void controllerChanged();
    void viewChanged();
    void searchTextChanged();
    void channelSelected(const QString &channelId);
    void focusDropRequested();
    void moveChannelDialogRequested(const QString &channelId);
    void manageChannelsRequested(const QString &academyId);

private:
    void rebuild();
    void onStoreChanged();
    void onVoiceChanged();
    bool computeInCall() const;
    void setSearch(const QString &text, const QString &query);
    void moveCategory(qint64 categoryId, int step);
    void moveChannel(qint64 channelId, int step);
    void toast(bool success, const QString &text) const;
    QCoro::Task<std::optional<bool>> confirm(ConfirmRequest request) const;
    void readController();
    void follow(QObject *oldStore, QObject *newStore, void (ChannelSidebarState::*slot)());

    std::optional<Academy> m_academy;
    std::optional<qint64> m_userId;
    Stores m_stores;
    Confirm m_confirm;
    Toast m_toast;
    QPointer<QObject> m_controller;
    QPointer<QObject> m_view;
    QMetaObject::Connection m_controllerConnection;
    QString m_searchText;
    QString m_searchQuery;
    bool m_inCall = false;
    int m_revision = 0;
};
