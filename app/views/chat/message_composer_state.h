#pragma once

#include "korvel_app_export.h"
#include "models/custom_emoji.h"
#include "models/message.h"
#include "services/attachment_uploads.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The composer context of the conversation on screen: the message the next send replies to and
// the message edited inline with its editor text. Starting a reply ends an edit; starting an
// edit drops the reply. Ids reach QML as text.
class KORVEL_APP_EXPORT MessageComposerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main window")
    Q_PROPERTY(QString replyingToId READ replyingToId NOTIFY changed)
    Q_PROPERTY(int replyFocusRequest READ replyFocusRequest NOTIFY changed)
    Q_PROPERTY(QString editingMessageId READ editingMessageId NOTIFY changed)
    Q_PROPERTY(QString editText READ editText WRITE setEditText NOTIFY changed)
    Q_PROPERTY(bool isSavingEdit READ isSavingEdit NOTIFY changed)

public:
    // Sends the edited content of a message; true when the store took it.
    using EditSender = std::function<QCoro::Task<bool>(qint64 messageId, QString content)>;
    struct Dependencies {
        std::function<bool()> isOffline;   // offline or the backend down
        CustomEmoji::Lookup emojiLookup;   // custom emoji by name, for shortcodes
        AttachmentUploadView view;         // where notices show
    };
    // Reachability from ConnectivityService, emoji from AcademyMediaService.
    static Dependencies systemDependencies();

    explicit MessageComposerState(Dependencies dependencies = systemDependencies(), QObject *parent = nullptr);

    // ---- Replies.
    void startReply(const Message &message);
    Q_INVOKABLE void cancelReply();
    const std::optional<Message> &replyingTo() const { return m_replyingTo; }
    QString replyingToId() const { return m_replyingTo ? m_replyingTo->idText() : QString(); }
    int replyFocusRequest() const { return m_replyFocusRequest; }
    // After a send: the reply ends only when it is still the one the send carried.
    void finishReplyAfterSend(qint64 sentReplyToId);

    // ---- Inline edit.
    void startEdit(const Message &message);
    Q_INVOKABLE void cancelEdit();
    // Ends the edit without a change signal (navigation calls it inside its own change).
    void clearEditState();
    const std::optional<Message> &editingMessage() const { return m_editingMessage; }
    QString editingMessageId() const { return m_editingMessage ? m_editingMessage->idText() : QString(); }
    QString editText() const { return m_editText.value_or(QString()); }
    void setEditText(const QString &text);
    bool isSavingEdit() const { return m_isSavingEdit; }
    // The plain editor text of a caller without the inline editor (the voice side chat).
    QString ensureFallbackEditText(const QString &text);
    const std::optional<QString> &fallbackEditText() const { return m_fallbackEditText; }

    enum class SaveOutcome { Ignored, Offline, Unchanged, Failed, Saved, SavedStillEditing, Abandoned };
    QCoro::Task<SaveOutcome> saveEdit(EditSender send);

signals:
    void changed();

private:
    Dependencies m_deps;
    std::optional<Message> m_replyingTo;
    int m_replyFocusRequest = 0;
    std::optional<Message> m_editingMessage;
    std::optional<QString> m_editText; // set exactly while editing
    quint64 m_editSession = 0;         // a new editor for every edit started
    bool m_isSavingEdit = false;
    std::optional<QString> m_fallbackEditText;
};
