#pragma once

#include "views/common/app_network_image.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QStaticText>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppColors;
class PersonRowFace;

// The item behind PersonRow: one person of a list painted as one piece, so a list of thousands
// builds no tree of items per row. It paints the avatar disc with the initial (or the deleted
// glyph), the name in its accent colour and name font, and up to three role badges with a "+N"
// pill; it places the status dot the QML file declares ("statusDot") on the avatar's edge.
// Pictures (the avatar, role badges) come through the image cache and are painted into their
// round or rounded shapes. The painting goes into a face item covering only what is shown, and
// the discs and badge faces that rows share are copied from sprites drawn once. Hovering or
// tapping a badge or the pill shows its tooltip, made on need.
class PersonRowItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant user MEMBER m_user NOTIFY inputsChanged)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY inputsChanged)
    Q_PROPERTY(QString avatarUrl MEMBER m_avatarUrl NOTIFY inputsChanged)
    // Empty: the user's own, else "offline".
    Q_PROPERTY(QString status MEMBER m_status NOTIFY inputsChanged)
    Q_PROPERTY(bool showStatus MEMBER m_showStatus NOTIFY inputsChanged)
    // Transparent: the user's accent, else the plain text colour.
    Q_PROPERTY(QColor accentColor MEMBER m_accentColor NOTIFY inputsChanged)
    // Empty: the user's own.
    Q_PROPERTY(QString nameFont MEMBER m_nameFont NOTIFY inputsChanged)
    // Role records or maps {name, color, iconUrl, showBadge, isDefault}.
    Q_PROPERTY(QVariantList roles MEMBER m_roles NOTIFY inputsChanged)
    Q_PROPERTY(double avatarSize MEMBER m_avatarSize NOTIFY inputsChanged)
    Q_PROPERTY(double badgeSize MEMBER m_badgeSize NOTIFY inputsChanged)
    Q_PROPERTY(double horizontalPadding MEMBER m_padding NOTIFY inputsChanged)
    // The colour behind the row (invalid: the palette's), which names stay legible on.
    Q_PROPERTY(QColor surfaceColor MEMBER m_surfaceColor NOTIFY inputsChanged)

    // What the row shows, for tests and neighbours.
    Q_PROPERTY(QString shownInitial READ shownInitial NOTIFY appearanceChanged)
    Q_PROPERTY(QString shownStatus READ shownStatus NOTIFY appearanceChanged)
    Q_PROPERTY(QColor shownNameColor READ shownNameColor NOTIFY appearanceChanged)
    Q_PROPERTY(QString shownNameFamily READ shownNameFamily NOTIFY appearanceChanged)
    Q_PROPERTY(QStringList shownBadgeLetters READ shownBadgeLetters NOTIFY appearanceChanged)
    Q_PROPERTY(int remainingBadges READ remainingBadges NOTIFY appearanceChanged)
    Q_PROPERTY(bool deleted READ deleted NOTIFY appearanceChanged)
    Q_PROPERTY(QRectF avatarRect READ avatarRect NOTIFY appearanceChanged)
    Q_PROPERTY(QRectF nameRect READ nameRect NOTIFY appearanceChanged)
    Q_PROPERTY(AppNetworkImage::Status pictureStatus READ pictureStatus NOTIFY appearanceChanged)
    // Per shown badge: whether its picture is painted.
    Q_PROPERTY(QList<bool> badgePicturesShown READ badgePicturesShown NOTIFY appearanceChanged)
    // The tooltip shown now ("" when none) and the rectangle it points at.
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY tooltipChanged)

public:
    explicit PersonRowItem(QQuickItem *parent = nullptr);

    QString shownInitial() const { return m_initial; }
    QString shownStatus() const { return m_shownStatus; }
    QColor shownNameColor() const { return m_nameColor; }
    QString shownNameFamily() const { return m_nameFontShown.family(); }
    QStringList shownBadgeLetters() const;
    int remainingBadges() const { return m_remaining; }
    bool deleted() const { return m_deleted; }
    QRectF avatarRect() const { return m_avatarRect; }
    QRectF nameRect() const { return m_nameRect; }
    AppNetworkImage::Status pictureStatus() const { return m_pictureStatus; }
    QList<bool> badgePicturesShown() const;
    QString tooltipText() const { return m_tooltipText; }
    // The tooltip of what lies under `point` (a badge or the pill), "" elsewhere.
    Q_INVOKABLE QString tooltipAt(const QPointF &point) const;
    // Where each shown badge and then the "+N" pill are painted.
    QList<QRectF> badgeRects() const;

    // Paints the row in its own coordinates (what its face shows).
    void paint(QPainter *painter);
    // The part of the row that is painted.
    QRectF paintedRect() const;

signals:
    void inputsChanged();
    void appearanceChanged();
    void tooltipChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void refresh();

private:
    struct Badge {
        QString letter;
        QString tooltip;
        QString url; // usable picture address, else empty
        bool vector = false;
        QColor fill;
        QColor ink;
        QColor loadingFill;
        AppNetworkImage::Status status = AppNetworkImage::Status::Empty;
        QImage image;
    };

    void layout();
    void repaint();
    void loadPicture(const QString &url);
    void loadBadgePicture(int index);
    int hitAt(const QPointF &point) const; // badge index, m_badges.size() for the pill, -1
    void showTooltipFor(int hit);

    QVariant m_user;
    QString m_name;
    QString m_avatarUrl;
    QString m_status;
    bool m_showStatus = false;
    QColor m_accentColor = Qt::transparent;
    QString m_nameFont;
    QVariantList m_roles;
    double m_avatarSize = 40;
    double m_badgeSize = 14;
    double m_padding = 12;
    QColor m_surfaceColor;

    QString m_initial;
    QString m_shownStatus;
    QString m_shownName;
    QStaticText m_nameText;
    double m_nameWidth = 0;
    QColor m_discColor;
    QColor m_initialColor;
    QColor m_mutedColor;
    QColor m_nameColor;
    QFont m_nameFontShown;
    QFont m_initialFont;
    QList<Badge> m_badges;
    int m_remaining = 0;
    QFont m_letterFont;
    QFont m_pillFont;
    QColor m_pillFill;
    QColor m_pillInk;
    bool m_deleted = false;
    bool m_hasPicture = false;
    QString m_pictureUrl;
    QImage m_pictureImage;
    AppNetworkImage::Status m_pictureStatus = AppNetworkImage::Status::Empty;
    quint64 m_pictureGeneration = 0;
    quint64 m_badgeGeneration = 0;
    QString m_tooltipText;
    int m_tooltipHit = -1;
    int m_hoverHit = -1;
    bool m_tooltipPinned = false;
    QRectF m_avatarRect;
    QRectF m_nameRect;
    QRectF m_badgeRect;
    QPointer<QQuickItem> m_statusDot;
    bool m_dotShown = false;
    bool m_refreshing = false;
    QPointer<QQuickItem> m_tooltip;
    PersonRowFace *m_face = nullptr;
};
