#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// One stored response snapshot: its key and its text form
// {"account": ..., "path": ..., "saved": ms, "body": ...}, written in that member order.
struct OfflineCacheEntry {
    enum class Shape {
        NotObject,  // not JSON, or JSON that is not an object
        Incomplete, // an object without an integer "saved" or without text members
        Complete,
    };

    static inline const QString keyPrefix = QStringLiteral("offline_cache_response_v1_");

    Shape shape = Shape::NotObject;
    QString account;
    QString path;
    qint64 saved = 0;
    QString body;

    QByteArray encode() const;
    // Never fails: unreadable text gives a NotObject entry. The body is skipped when not
    // needed, so an index of entries does not hold every body twice.
    static OfflineCacheEntry decode(const QByteArray &text, bool withBody = true);

    // The prefix and the SHA-256 of account, "|" and the address with its query parameters
    // sorted by name, so the order of parameters does not matter and accounts never share.
    static QString keyFor(const QString &account, const QUrl &address);
    static QString keyText(const QString &account, const QUrl &address);
};
