#include "views/common/attachment_pick_flow.h"

#include "services/upload_pick_flows.h"
#include "views/common/attachment_pick_window_host.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <memory>

namespace {
QCoro::Task<> runAttachmentPickFlow(QPointer<QQuickItem> context, std::optional<qint64> channelId, int freeSlots, QJSValue callback)
{
    auto host = std::make_unique<AttachmentPickWindowHost>(context.data());
    AttachmentUploadView view;
    view.window = context->window();
    const QList<QJsonObject> uploaded = co_await UploadPickFlows::pickAndUploadAttachments(*host, view, channelId, freeSlots);
    // The view is gone: nobody to tell.
    if (!context || !callback.isCallable())
        co_return;
    QJSEngine *engine = qjsEngine(context.data());
    if (!engine)
        co_return;
    QJsonArray attachments;
    for (const QJsonObject &attachment : uploaded)
        attachments.append(attachment);
    callback.call({engine->toScriptValue(attachments)});
}
} // namespace

void AttachmentPickFlow::pickAndUpload(QQuickItem *context, const QString &channelId, int freeSlots, const QJSValue &callback)
{
    if (!context || !context->window())
        return;
    bool ok = false;
    const qint64 id = channelId.toLongLong(&ok);
    runAttachmentPickFlow(context, ok && id > 0 ? std::optional<qint64>(id) : std::nullopt, freeSlots, callback);
}
