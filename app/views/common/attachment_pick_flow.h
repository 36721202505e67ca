#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// QML's way into the attachment flow: picks files in the view's window, uploads them with the
// progress dialog, and calls callback(attachments) with what the server took (an empty list when
// nothing was picked or everything failed; the toasts have said why).
//   AttachmentPickFlow.pickAndUpload(view, channelId, freeSlots, function(attachments) { ... })
class AttachmentPickFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AttachmentPickFlow(QObject *parent = nullptr) : QObject(parent) {}

    // channelId: the channel's id as text, "" for none.
    Q_INVOKABLE void pickAndUpload(QQuickItem *context, const QString &channelId, int freeSlots, const QJSValue &callback);
};
