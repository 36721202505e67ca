#pragma once

#include "korvel_app_export.h"
#include "views/chat/message_input_owner.h"

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// A composer owner made of script functions, for views whose owner is written in QML. A send
// function answers true or false, or a promise of either; anything else counts as not sent.
class KORVEL_APP_EXPORT ScriptMessageInputOwner : public QObject, public MessageInputOwner {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QJSValue sendAction READ sendAction WRITE setSendAction NOTIFY changed)
    Q_PROPERTY(QJSValue sendGifAction READ sendGifAction WRITE setSendGifAction NOTIFY changed)
    Q_PROPERTY(QJSValue sendStickerAction READ sendStickerAction WRITE setSendStickerAction NOTIFY changed)
    Q_PROPERTY(QJSValue typingAction READ typingAction WRITE setTypingAction NOTIFY changed)
    Q_PROPERTY(QJSValue draftAction READ draftAction WRITE setDraftAction NOTIFY changed)
    Q_PROPERTY(QJSValue cancelReplyAction READ cancelReplyAction WRITE setCancelReplyAction NOTIFY changed)
    Q_PROPERTY(QJSValue stageFilesAction READ stageFilesAction WRITE setStageFilesAction NOTIFY changed)

public:
    using QObject::QObject;

    QJSValue sendAction() const { return m_send; }
    void setSendAction(const QJSValue &value) { m_send = value; emit changed(); }
    QJSValue sendGifAction() const { return m_sendGif; }
    void setSendGifAction(const QJSValue &value) { m_sendGif = value; emit changed(); }
    QJSValue sendStickerAction() const { return m_sendSticker; }
    void setSendStickerAction(const QJSValue &value) { m_sendSticker = value; emit changed(); }
    QJSValue typingAction() const { return m_typing; }
    void setTypingAction(const QJSValue &value) { m_typing = value; emit changed(); }
    QJSValue draftAction() const { return m_draft; }
    void setDraftAction(const QJSValue &value) { m_draft = value; emit changed(); }
    QJSValue cancelReplyAction() const { return m_cancelReply; }
    void setCancelReplyAction(const QJSValue &value) { m_cancelReply = value; emit changed(); }
    QJSValue stageFilesAction() const { return m_stageFiles; }
    void setStageFilesAction(const QJSValue &value) { m_stageFiles = value; emit changed(); }

    QCoro::Task<bool> sendText(QString text) override;
    QCoro::Task<bool> sendGif(QVariant gif) override;
    QCoro::Task<bool> sendSticker(QVariant sticker) override;
    bool hasGifSend() const override { return m_sendGif.isCallable(); }
    bool hasStickerSend() const override { return m_sendSticker.isCallable(); }
    bool hasFileStaging() const override { return m_stageFiles.isCallable(); }
    void typing() override;
    void draftChanged(const QString &text) override;
    void cancelReply() override;
    QCoro::Task<void> stageFiles(QStringList files, bool isTempFiles) override;

signals:
    void changed();

private:
    QCoro::Task<bool> answer(QJSValue function, QJSValueList arguments);
    QJSValue toScript(const QVariant &value) const;

    QJSValue m_send, m_sendGif, m_sendSticker, m_typing, m_draft, m_cancelReply, m_stageFiles;
};
