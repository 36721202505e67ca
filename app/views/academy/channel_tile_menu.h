#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QString>

class AppLocalizations;

// The entries a channel row's menu offers: only the actions the sidebar gave the row, the
// voice invitation for rooms, and the two copies. Ids are written from qint64 here, never
// through a script number.
struct KORVEL_APP_EXPORT ChannelTileMenu {
    struct Rights {
        QString type = QStringLiteral("text");
        int unreadCount = 0;
        bool moveUp = false;
        bool moveDown = false;
        bool moveToCategory = false;
        bool edit = false;
        bool remove = false;
    };
    struct Entry {
        QString value; // empty for a divider
        char32_t glyph = 0;
        bool emphasized = false;
        bool destructive = false;
        bool operator==(const Entry &) const = default;
    };

    static QList<Entry> entries(const Rights &rights);
    static QString label(const AppLocalizations &l10n, const QString &value, const QString &channelName);
    // What the copy entries put on the clipboard.
    static QString idText(qint64 channelId) { return QString::number(channelId); }
    static QString mentionText(qint64 channelId) { return QStringLiteral("<#") + idText(channelId) + QLatin1Char('>'); }
};
