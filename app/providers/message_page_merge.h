#pragma once

#include "korvel_app_export.h"
#include "models/message.h"

#include <QHash>
#include <QList>
#include <memory>

using MessagePtr = std::shared_ptr<const Message>;

// How a channel's cached messages (newest first) take in a page from the server. The store
// keeps records behind shared pointers, so "still the record that was cached when the request
// left" is a pointer comparison.
namespace MessagePageMerge {

// Newest first by creation time, ties by id.
KORVEL_APP_EXPORT void sortNewestFirst(QList<MessagePtr> &messages);

// A first page: the page's messages, then every cached one the page lacks. For an id in both the
// page's copy wins unless the cached copy is later or was replaced while the request was out
// (it is no longer the record of `snapshot`). Sorted newest first.
KORVEL_APP_EXPORT QList<MessagePtr> mergeFirstPage(const QList<MessagePtr> &page, const QList<MessagePtr> &cached,
                                                   const QHash<qint64, MessagePtr> &snapshot);

// An older page: the page's messages not yet cached are added, then all is sorted newest first.
KORVEL_APP_EXPORT QList<MessagePtr> mergeOlderPage(const QList<MessagePtr> &cached, const QList<MessagePtr> &page);

} // namespace MessagePageMerge
