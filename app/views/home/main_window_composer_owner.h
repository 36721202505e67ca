#pragma once

#include "korvel_app_export.h"
#include "views/chat/message_input_owner.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class MainWindowController;

// The main window as the owner of a channel's or a direct conversation's composer: its sends
// carry the window's reply target and staged files and answer whether the server returned the
// message; the draft and the typing signal go to the window too.
class KORVEL_APP_EXPORT MainWindowComposerOwner : public QObject, public MessageInputOwner {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *window READ window WRITE setWindow NOTIFY changed)
    // True when `window` is the main window (views under test give a script stand-in instead).
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(bool direct MEMBER m_direct NOTIFY changed)
    Q_PROPERTY(QString conversationKey MEMBER m_key NOTIFY changed)
    // The channel id, or the other person's id in a direct conversation.
    Q_PROPERTY(QString targetId MEMBER m_targetId NOTIFY changed)
    Q_PROPERTY(bool canStageFiles MEMBER m_canStageFiles NOTIFY changed)

public:
    using QObject::QObject;

    QObject *window() const;
    void setWindow(QObject *window);
    bool valid() const { return !m_window.isNull(); }

    QCoro::Task<bool> sendText(QString text) override;
    QCoro::Task<bool> sendGif(QVariant gif) override;
    QCoro::Task<bool> sendSticker(QVariant sticker) override;
    bool hasGifSend() const override { return valid(); }
    bool hasStickerSend() const override { return valid(); }
    bool hasFileStaging() const override { return valid() && m_canStageFiles; }
    void typing() override;
    void draftChanged(const QString &text) override;
    void cancelReply() override;
    QCoro::Task<void> stageFiles(QStringList files, bool isTempFiles) override;

signals:
    void changed();

private:
    QPointer<MainWindowController> m_window;
    bool m_direct = false;
    QString m_key;
    QString m_targetId;
    bool m_canStageFiles = false;
};
