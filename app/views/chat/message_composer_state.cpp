#include "views/chat/message_composer_state.h"

#include "l10n/app_localizations.h"
#include "services/connectivity_service.h"
#include "views/chat/edit_save_rules.h"

#include <QPointer>

MessageComposerState::Dependencies MessageComposerState::systemDependencies()
{
    Dependencies deps;
    deps.isOffline = [] {
        const ConnectivityStatus status = ConnectivityService::instance().status();
        return status == ConnectivityStatus::offline || status == ConnectivityStatus::serverDown;
    };
    deps.emojiLookup = EditSaveRules::academyEmojiLookup();
    return deps;
}

MessageComposerState::MessageComposerState(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
}

void MessageComposerState::startReply(const Message &message)
{
    m_replyingTo = message;
    ++m_replyFocusRequest;
    clearEditState();
    emit changed();
}

void MessageComposerState::cancelReply()
{
    m_replyingTo.reset();
    emit changed();
}

void MessageComposerState::finishReplyAfterSend(qint64 sentReplyToId)
{
    if (m_replyingTo && m_replyingTo->id == sentReplyToId) {
        m_replyingTo.reset();
        emit changed();
    }
}

void MessageComposerState::startEdit(const Message &message)
{
    m_editingMessage = message;
    m_editText = message.content;
    ++m_editSession;
    m_replyingTo.reset();
    emit changed();
}

void MessageComposerState::cancelEdit()
{
    clearEditState();
    emit changed();
}

void MessageComposerState::clearEditState()
{
    m_editingMessage.reset();
    m_editText.reset();
    m_fallbackEditText.reset();
}

void MessageComposerState::setEditText(const QString &text)
{
    if (!m_editText || *m_editText == text)
        return;
    m_editText = text;
    emit changed();
}

QString MessageComposerState::ensureFallbackEditText(const QString &text)
{
    m_fallbackEditText = text;
    return text;
}

QCoro::Task<MessageComposerState::SaveOutcome> MessageComposerState::saveEdit(EditSender send)
{
    if (m_isSavingEdit || !m_editingMessage || !m_editText)
        co_return SaveOutcome::Ignored;
    if (m_deps.isOffline && m_deps.isOffline()) {
        m_deps.view.toast(AppLocalizations::current().offlineActionUnavailable(), ToastType::info, 3000);
        co_return SaveOutcome::Offline;
    }
    const EditSaveRules::Plan plan = EditSaveRules::plan(*m_editText, m_editingMessage->content, m_deps.emojiLookup);
    if (!plan.send) {
        cancelEdit();
        co_return SaveOutcome::Unchanged;
    }
    const quint64 session = m_editSession;
    const qint64 messageId = m_editingMessage->id;
    QPointer<MessageComposerState> self(this);
    m_isSavingEdit = true;
    emit changed();
    const bool ok = co_await send(messageId, plan.content);
    if (!self)
        co_return SaveOutcome::Abandoned;
    m_isSavingEdit = false;
    if (!ok) {
        m_deps.view.toast(AppLocalizations::current().actionFailedTryAgain(), ToastType::error, 3000);
        emit changed();
        co_return SaveOutcome::Failed;
    }
    // The user may have started another edit or kept typing while the save ran.
    if (m_editSession == session && m_editText && m_editText->trimmed() == plan.typed) {
        cancelEdit();
        co_return SaveOutcome::Saved;
    }
    emit changed();
    co_return SaveOutcome::SavedStillEditing;
}
