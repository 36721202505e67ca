#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QStringList>
#include <QVariant>

// What a composer asks of the view that owns it. The owner adds its own reply target and staged
// files, sends through its store, shows its own failure toast and answers whether the server
// took the message; the composer never talks to the server itself.
class KORVEL_APP_EXPORT MessageInputOwner {
public:
    virtual ~MessageInputOwner() = default;

    virtual QCoro::Task<bool> sendText(QString text) = 0;
    virtual QCoro::Task<bool> sendGif(QVariant gif) = 0;
    virtual QCoro::Task<bool> sendSticker(QVariant sticker) = 0;
    virtual bool hasGifSend() const { return false; }
    virtual bool hasStickerSend() const { return false; }
    virtual bool hasFileStaging() const { return false; }

    virtual void typing() {}
    virtual void draftChanged(const QString &text) { Q_UNUSED(text) }
    virtual void cancelReply() {}
    virtual QCoro::Task<void> stageFiles(QStringList files, bool isTempFiles)
    {
        Q_UNUSED(files)
        Q_UNUSED(isTempFiles)
        co_return;
    }
};
