#pragma once

#include "views/academy/channel_tile_style.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QTextLayout>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ChannelTileFace;
class QVariantAnimation;

// The item behind ChannelTile: the row's face painted in one piece from its inputs, so a
// sidebar of thousands of channels builds no tree of items per row. It paints the background
// (its colour blending on a change), the icon, the name and second line, the group chip, lock,
// voice chip, pending badge, onboarding dot and unread badge, all as ChannelTileStyle decides,
// into a face (and, while the row has a colour, a back) placed in the QML file's press area
// ("channelTilePress") so they shrink with it; it also places and tells that area, the pill,
// the gear and the menu area, which the QML file declares without bindings.
// Badges and chips that rows share are copied from sprites drawn once. The tooltips of the role
// icon, chips, lock, pending badge and dot are made only when the pointer rests on one.
class ChannelTileItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString channelId MEMBER m_channelId NOTIFY inputsChanged)
    Q_PROPERTY(QString channelName MEMBER m_channelName NOTIFY inputsChanged)
    Q_PROPERTY(QString academyId MEMBER m_academyId NOTIFY inputsChanged)
    Q_PROPERTY(QString channelType MEMBER m_channelType NOTIFY inputsChanged)
    Q_PROPERTY(QString topic MEMBER m_topic NOTIFY inputsChanged)
    Q_PROPERTY(QString liveEventTitle MEMBER m_liveEventTitle NOTIFY inputsChanged)
    Q_PROPERTY(bool isPrivate MEMBER m_isPrivate NOTIFY inputsChanged)
    Q_PROPERTY(QString groupId MEMBER m_groupId NOTIFY inputsChanged)
    Q_PROPERTY(QString groupName MEMBER m_groupName NOTIFY inputsChanged)
    Q_PROPERTY(int userLimit MEMBER m_userLimit NOTIFY inputsChanged)
    Q_PROPERTY(bool isSelected MEMBER m_isSelected NOTIFY inputsChanged)
    Q_PROPERTY(int unreadCount MEMBER m_unreadCount NOTIFY inputsChanged)
    Q_PROPERTY(bool canEdit MEMBER m_canEdit NOTIFY inputsChanged)
    Q_PROPERTY(bool canDelete MEMBER m_canDelete NOTIFY inputsChanged)
    Q_PROPERTY(bool canMoveUp MEMBER m_canMoveUp NOTIFY inputsChanged)
    Q_PROPERTY(bool canMoveDown MEMBER m_canMoveDown NOTIFY inputsChanged)
    Q_PROPERTY(bool canMoveToCategory MEMBER m_canMoveToCategory NOTIFY inputsChanged)
    Q_PROPERTY(int voiceParticipantCount MEMBER m_voiceParticipantCount NOTIFY inputsChanged)
    Q_PROPERTY(bool isActiveVoiceChannel MEMBER m_isActiveVoiceChannel NOTIFY inputsChanged)
    Q_PROPERTY(bool isMobile MEMBER m_isMobile NOTIFY inputsChanged)
    Q_PROPERTY(bool categoryIsPrivate MEMBER m_categoryIsPrivate NOTIFY inputsChanged)
    Q_PROPERTY(QString categoryName MEMBER m_categoryName NOTIFY inputsChanged)
    Q_PROPERTY(bool hasPendingOnboardingTask MEMBER m_hasPendingOnboardingTask NOTIFY inputsChanged)
    Q_PROPERTY(bool isRulesChannel MEMBER m_isRulesChannel NOTIFY inputsChanged)
    // A colour name, or empty for none.
    Q_PROPERTY(QString groupColor MEMBER m_groupColor NOTIFY inputsChanged)
    Q_PROPERTY(bool inOwnedGroup MEMBER m_inOwnedGroup NOTIFY inputsChanged)
    Q_PROPERTY(bool isAssignmentsChannel MEMBER m_isAssignmentsChannel NOTIFY inputsChanged)
    // "assignments", "announcements", "events" or empty.
    Q_PROPERTY(QString groupRole MEMBER m_groupRole NOTIFY inputsChanged)
    Q_PROPERTY(int pendingAssignmentCount MEMBER m_pendingAssignmentCount NOTIFY inputsChanged)
    // The two view flags: the pointer is over the row, the row holds the focus.
    Q_PROPERTY(bool isHovered MEMBER m_isHovered NOTIFY inputsChanged)
    Q_PROPERTY(bool isFocused READ isFocused NOTIFY inputsChanged)

    // What the row shows, for the QML file, tests and neighbours.
    // ChannelTileHelper.look's map, made when read.
    Q_PROPERTY(QVariantMap look READ look NOTIFY appearanceChanged)
    Q_PROPERTY(bool rowSelected READ rowSelected NOTIFY pillChanged)
    Q_PROPERTY(bool emphasized READ emphasized NOTIFY pillChanged)
    Q_PROPERTY(bool hasUnread READ hasUnread NOTIFY pillChanged)
    // The selection pill's colour, undefined for the palette's.
    Q_PROPERTY(QVariant pillColor READ pillColor NOTIFY pillChanged)
    Q_PROPERTY(bool showsGear READ showsGear NOTIFY gearChanged)
    // Where the gear goes, in the press area's coordinates.
    Q_PROPERTY(QRectF gearRect READ gearRect NOTIFY gearChanged)
    Q_PROPERTY(QString shownName READ shownName NOTIFY appearanceChanged)
    Q_PROPERTY(QFont nameFont READ nameFont NOTIFY appearanceChanged)
    Q_PROPERTY(QString shownSecondLine READ shownSecondLine NOTIFY appearanceChanged)
    Q_PROPERTY(QString shownUnread READ shownUnread NOTIFY appearanceChanged)
    // The status row (group chip, lock, voice chip, pending badge) shows something.
    Q_PROPERTY(bool showsStatusRow READ showsStatusRow NOTIFY appearanceChanged)
    Q_PROPERTY(QColor shownBackground READ shownBackground NOTIFY appearanceChanged)
    // The tooltip shown now ("" when none).
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY tooltipChanged)

public:
    explicit ChannelTileItem(QQuickItem *parent = nullptr);
    ~ChannelTileItem() override;

    bool isFocused() const { return hasActiveFocus(); }
    QVariantMap look() const;
    bool rowSelected() const { return m_style.rowSelected; }
    bool emphasized() const { return m_style.emphasized; }
    bool hasUnread() const { return m_style.hasUnread; }
    QVariant pillColor() const { return m_style.pillColor ? QVariant(*m_style.pillColor) : QVariant(); }
    bool showsGear() const { return m_style.showsGear; }
    QRectF gearRect() const { return m_gearRect; }
    QString shownName() const { return m_channelName; }
    QFont nameFont() const { return m_nameFont; }
    QString shownSecondLine() const { return m_style.secondLine; }
    QString shownUnread() const { return m_style.unreadText; }
    bool showsStatusRow() const;
    QColor shownBackground() const { return m_background; }
    QString tooltipText() const { return m_tooltipText; }

    // The pointer moved to `point` (the row's coordinates; outside it when it left): shows the
    // tooltip of what lies there.
    Q_INVOKABLE void pointAt(const QPointF &point);
    // The tooltip of what lies under `point`, "" elsewhere.
    Q_INVOKABLE QString tooltipAt(const QPointF &point) const;

signals:
    // A click, a tap or Enter, Return or Space while focused (not in the phone layout).
    void tapped();
    void inputsChanged();
    void appearanceChanged();
    // Apart, and only on a change: most rows never change what the pill and the gear read.
    void pillChanged();
    void gearChanged();
    void tooltipChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void refresh();

private:
    enum class Mark { Group, Lock, Voice, Pending, Dot, Gear, Unread };
    struct Placed {
        Mark mark;
        QRectF rect; // in the press area's coordinates
    };

    ChannelTileStyle::Inputs inputs() const;
    // The tallest of the icon, the names and the marks.
    double contentHeight() const;
    void layout();
    void setBackground(const QColor &color, bool animate);
    void paintBack(QPainter *painter);
    void paintLead(QPainter *painter);
    void paintTrail(QPainter *painter);
    QString tooltipOf(Mark mark) const;
    void showTooltip(const QRectF &rect, const QString &text);
    double pixelRatio() const;

    QString m_channelId;
    QString m_channelName;
    QString m_academyId;
    QString m_channelType = QStringLiteral("text");
    QString m_topic;
    QString m_liveEventTitle;
    bool m_isPrivate = false;
    QString m_groupId;
    QString m_groupName;
    int m_userLimit = 0;
    bool m_isSelected = false;
    int m_unreadCount = 0;
    bool m_canEdit = false;
    bool m_canDelete = false;
    bool m_canMoveUp = false;
    bool m_canMoveDown = false;
    bool m_canMoveToCategory = false;
    int m_voiceParticipantCount = 0;
    bool m_isActiveVoiceChannel = false;
    bool m_isMobile = false;
    bool m_categoryIsPrivate = false;
    QString m_categoryName;
    bool m_hasPendingOnboardingTask = false;
    bool m_isRulesChannel = false;
    QString m_groupColor;
    bool m_inOwnedGroup = false;
    bool m_isAssignmentsChannel = false;
    QString m_groupRole;
    int m_pendingAssignmentCount = 0;
    bool m_isHovered = false;

    ChannelTileStyle m_style;
    QColor m_pendingTint;
    QColor m_background = Qt::transparent;
    QColor m_backgroundFrom = Qt::transparent;
    QColor m_backgroundTo = Qt::transparent;
    QVariantAnimation *m_backgroundAnimation = nullptr;
    bool m_shown = false; // refreshed once: later background changes blend
    bool m_laidOut = false;
    QString m_ownObjectName;
    bool m_pillTold = false;
    bool m_pillSelected = false;
    bool m_pillMobile = false;
    QFont m_nameFont;
    QFont m_secondFont;
    QTextLayout m_nameText;
    QTextLayout m_secondText;
    double m_nameWidth = 0;
    double m_secondWidth = 0;
    double m_nameHeight = 0;
    double m_secondHeight = 0;
    QRectF m_iconRect;
    QRectF m_nameRect;
    QRectF m_secondRect;
    QList<Placed> m_marks;
    QRectF m_gearRect;
    // The QML file's parts, placed and told their state from here rather than by bindings (a
    // flung list builds rows every frame, and each binding costs more than the row's own work).
    QPointer<QQuickItem> m_press;
    QPointer<QQuickItem> m_pill;
    QPointer<QQuickItem> m_gear;
    QPointer<QQuickItem> m_menuArea;
    ChannelTileFace *m_back = nullptr;
    ChannelTileFace *m_face = nullptr;
    QString m_tooltipText;
    QRectF m_tooltipRect;
    QPointer<QQuickItem> m_tooltip;
};
