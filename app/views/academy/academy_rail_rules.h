#pragma once

#include "korvel_app_export.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppColors;
class AppLocalizations;

// What a rail cell shows and where its marks go: the count badge with its cap, the voice
// marker's edge, the tile spacings, the selection of a tile, the press cancel on travel and the
// tile menu's entries. The rail's QML binds to these.
class KORVEL_APP_EXPORT AcademyRailRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr double kPressCancelDistance = 18;
    static constexpr int kBadgeCap = 99;

    struct TileSpacing {
        int top = 0;
        int bottom = 0;
        bool operator==(const TileSpacing &) const = default;
    };
    // Space above and below the tile row of academy `index` among `count`.
    static TileSpacing tileSpacing(int index, int count);

    // The count, or "99+" from 100 up; empty for nothing to show.
    Q_INVOKABLE static QString countBadgeText(int count);
    Q_INVOKABLE static bool showsCountBadge(int count, bool selected) { return count > 0 && !selected; }
    // The voice marker sits on the row's top edge only while the count badge shows.
    Q_INVOKABLE static bool voiceMarkerOnTop(int unreadCount, bool selected) { return showsCountBadge(unreadCount, selected); }
    // A tile is selected only while the academy is open and no other mode covers it.
    Q_INVOKABLE static bool tileSelected(const QString &academyId, const QString &selectedAcademyId, bool dmMode,
                                         bool discoverOpen, bool profileOpen);
    Q_INVOKABLE static bool highlighted(bool isMobile, bool hovered, bool focused) { return !isMobile && (hovered || focused); }
    // A press is released once the pointer travels more than 18 pixels from where it went down.
    Q_INVOKABLE static bool pressTravelled(QPointF origin, QPointF point);
    // First character of the name upper-cased; "?" for an empty name.
    Q_INVOKABLE static QString academyInitial(const QString &name);
    // First character of the name upper-cased; "U" for none.
    Q_INVOKABLE static QString avatarLetter(const QString &displayName);

    // A rail tile's fill and the colour of its glyph or initial, by state (selected first).
    struct TileColors {
        QColor fill;
        QColor foreground;
    };
    static TileColors tileColors(const AppColors &colors, bool selected, bool highlighted);
    // The same in the current theme; `themeName` only makes the binding follow a theme switch.
    Q_INVOKABLE QColor tileFill(bool selected, bool highlighted, const QString &themeName) const;
    Q_INVOKABLE QColor tileForeground(bool selected, bool highlighted, const QString &themeName) const;

    Q_INVOKABLE int topPadding(int index, int count) const { return tileSpacing(index, count).top; }
    Q_INVOKABLE int bottomPadding(int index, int count) const { return tileSpacing(index, count).bottom; }

    struct MenuEntry {
        QString value; // empty for the divider
        char32_t glyph = 0;
        bool emphasized = false;
        bool operator==(const MenuEntry &) const = default;
    };
    static QList<MenuEntry> tileMenuEntries(int unreadCount);
    // The entries as menu maps in the current language; the sheet form leaves the divider out.
    Q_INVOKABLE QVariantList tileMenu(int unreadCount, bool sheet) const;
    static QString menuLabel(const AppLocalizations &l10n, const QString &value);
};
