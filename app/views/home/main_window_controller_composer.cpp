#include "views/home/main_window_controller.h"

#include "models/klipy_gif.h"

#include <QJsonObject>

QCoro::Task<bool> MainWindowController::sendGifFromComposer(QVariant gif, bool direct)
{
    QString query;
    const KlipyGif record = gifFrom(gif, &query);
    const QJsonObject attachment = record.toAttachmentMap().toJsonObject();
    const QString slug = record.slug;
    if (direct)
        co_return co_await sendDmGifTask(attachment, slug, query);
    co_return co_await sendGifTask(attachment, slug, query);
}
