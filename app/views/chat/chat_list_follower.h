#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <optional>

class QPropertyAnimation;

// One bottom-to-top message list the main window keeps its place in: the channel list, the
// direct-message list or the voice view's side chat. It follows the list on screen (a
// cross-fade briefly holds two of one conversation: when one goes, the other takes over),
// reads its distance from the newest message, scrolls it, and holds the list's away flag and
// its count of new messages below.
class KORVEL_APP_EXPORT ChatListFollower : public QObject {
    Q_OBJECT

public:
    explicit ChatListFollower(QObject *parent = nullptr);

    // A list of the conversation `conversationId` was built (or rebuilt); it is followed now.
    void attach(QQuickItem *listView, qint64 conversationId = 0);
    void detach(QQuickItem *listView);
    // Forgets the lists of every conversation but `keep` (all of them without one).
    void forgetOthers(std::optional<qint64> keep = std::nullopt);

    QQuickItem *list() const { return m_list; }
    bool isAttached() const { return m_list != nullptr; }
    // Distance from the newest message (0 at the bottom); 0 without a list.
    double pixels() const;
    double maxExtent() const;
    double viewportHeight() const;
    // Jumps (0 ms) or animates to a distance from the newest message.
    void scrollTo(double distance, int durationMs);
    // Back to the newest message; from far up it jumps closer first unless `sideChat`.
    void scrollToPresent(bool reduceMotion, bool sideChat = false);

    bool isAway() const { return m_away; }
    int newBelowCount() const { return m_newBelow; }
    void setNewBelowCount(int value);
    // The away flag after a scroll to `pixels`, with its hysteresis.
    void updateAway(double pixels);
    // Count 0 and not away (a new conversation, or a return to the present).
    void resetState();

signals:
    // The followed list's position changed.
    void scrolled();
    // The away flag or the count changed.
    void stateChanged();

private:
    void follow(QQuickItem *listView);

    struct Attached {
        QPointer<QQuickItem> view;
        qint64 conversationId = 0;
    };
    QList<Attached> m_attached; // every live list that attached, the followed one last
    QPointer<QQuickItem> m_list;
    QPointer<QPropertyAnimation> m_animation;
    bool m_away = false;
    int m_newBelow = 0;
};
