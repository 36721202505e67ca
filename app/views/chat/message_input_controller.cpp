#include "views/chat/message_input_controller.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n.h"
#include "services/app_clipboard.h"
#include "services/connectivity_service.h"
#include "views/chat/edit_save_rules.h"
#include "views/chat/grapheme_editing.h"
#include "views/chat/message_input_owner.h"
#include "views/common/toast.h"

#include <QDebug>

MessageInputController::Dependencies MessageInputController::systemDependencies()
{
    Dependencies deps;
    deps.isOnline = [] {
        const ConnectivityStatus status = ConnectivityService::instance().status();
        return status != ConnectivityStatus::offline && status != ConnectivityStatus::serverDown;
    };
    deps.connectivity = &ConnectivityService::instance();
    deps.emojiLookup = EditSaveRules::academyEmojiLookup();
    deps.stageBytes = [](QByteArray bytes, QString extension) {
        return AppClipboard::stageTempMediaBytes(std::move(bytes), std::move(extension), QStringLiteral("keyboard_media"));
    };
    return deps;
}

MessageInputController::MessageInputController(QObject *parent)
    : MessageInputController(systemDependencies(), parent)
{
}

MessageInputController::MessageInputController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
    if (m_deps.connectivity)
        connect(m_deps.connectivity, SIGNAL(changed()), this, SIGNAL(changed()));
    // The slow-mode texts follow the language.
    connect(L10n::instance(), &L10n::languageChanged, this, &MessageInputController::slowmodeRemainingChanged);
}

MessageInputController::~MessageInputController()
{
    if (m_slowmodeTimer)
        timer().cancel(m_slowmodeTimer);
    if (m_typingTimer)
        timer().cancel(m_typingTimer);
}

AppTimer &MessageInputController::timer() const
{
    return m_deps.timer ? *m_deps.timer : AppTimer::current();
}

void MessageInputController::setOwner(MessageInputOwner *owner)
{
    m_owner = owner;
    emit changed();
}

void MessageInputController::setOwnerObject(QObject *owner)
{
    if (m_ownerObject == owner)
        return;
    if (m_ownerObject)
        disconnect(m_ownerObject, nullptr, this, nullptr);
    m_ownerObject = owner;
    m_owner = dynamic_cast<MessageInputOwner *>(owner);
    // What the owner offers (GIFs, stickers, files) may change after it was handed over.
    if (owner && owner->metaObject()->indexOfSignal("changed()") >= 0)
        connect(owner, SIGNAL(changed()), this, SIGNAL(changed()));
    emit changed();
    emit slowmodeActiveChanged();
}

void MessageInputController::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit changed();
}

bool MessageInputController::isOnline() const
{
    return !m_deps.isOnline || m_deps.isOnline();
}

QString MessageInputController::counterText() const
{
    return QString::number(m_text.size()) + QStringLiteral(" / ") + QString::number(maxLength);
}

QString MessageInputController::counterLevel() const
{
    if (m_text.size() > maxLength)
        return QStringLiteral("error");
    if (m_text.size() >= counterWarningFrom)
        return QStringLiteral("warning");
    return QStringLiteral("muted");
}

bool MessageInputController::offersGifs() const
{
    return m_owner && m_owner->hasGifSend() && canSend() && m_slowmodeRemaining == 0;
}

bool MessageInputController::offersGifsAtAll() const
{
    return m_owner && m_owner->hasGifSend();
}

bool MessageInputController::offersStickers() const
{
    return m_owner && m_owner->hasStickerSend() && canSend() && m_slowmodeRemaining == 0;
}

QString MessageInputController::slowmodeCountdown() const
{
    return AppLocalizations::current().slowmodeCooldown(AppLocalizations::current().formatSecondsCompact(m_slowmodeRemaining));
}

QString MessageInputController::slowmodeLine() const
{
    const AppLocalizations &l10n = AppLocalizations::current();
    if (m_slowmodeRemaining > 0)
        return slowmodeCountdown();
    return l10n.slowmodeEnabled(l10n.formatSecondsCompact(m_slowmodeSeconds));
}

// ---- Inputs: the first value comes with creation, later ones are the owner's updates.

void MessageInputController::setSlowmodeSeconds(int seconds)
{
    if (m_slowmodeSeconds == seconds)
        return;
    m_slowmodeSeconds = seconds;
    if (seconds < 1)
        stopSlowmode();
    emit changed();
    emit slowmodeRemainingChanged();
}

void MessageInputController::setCanBypassSlowmode(bool bypass)
{
    if (m_canBypassSlowmode == bypass)
        return;
    m_canBypassSlowmode = bypass;
    if (bypass)
        stopSlowmode();
    emit changed();
}

void MessageInputController::setIsReadOnly(bool readOnly)
{
    if (m_isReadOnly == readOnly)
        return;
    m_isReadOnly = readOnly;
    emit changed();
    emit slowmodeActiveChanged();
}

void MessageInputController::setHasExtraContent(bool extra)
{
    if (m_hasExtraContent == extra)
        return;
    m_hasExtraContent = extra;
    emit changed();
}

void MessageInputController::setPendingCount(int count)
{
    if (m_pendingCount == count)
        return;
    const bool more = count > m_pendingCount;
    m_pendingCount = count;
    emit changed();
    if (m_live && more)
        emit focusRequested();
}

void MessageInputController::setIsUploading(bool uploading)
{
    if (m_isUploading == uploading)
        return;
    m_isUploading = uploading;
    emit changed();
    if (m_live && !uploading && m_pendingCount > 0)
        emit focusRequested();
}

void MessageInputController::setReplyToName(const QString &name)
{
    if (m_replyToName == name)
        return;
    m_replyToName = name;
    emit changed();
    // A new reply target takes focus; removing it does not.
    if (m_live && !name.isEmpty())
        emit focusAndKeyboardRequested();
}

void MessageInputController::setDraftText(const QString &draft)
{
    if (m_draftText == draft)
        return;
    m_draftText = draft;
    emit changed();
    if (m_live && draft != m_text)
        applyEdit(draft, int(draft.size()));
}

void MessageInputController::setPrefillRequestId(int id)
{
    if (m_prefillRequestId == id)
        return;
    m_prefillRequestId = id;
    emit changed();
    if (!m_live)
        return;
    const QString prefill = m_prefillText.trimmed();
    if (!prefill.isEmpty() && m_text.trimmed().isEmpty())
        applyEdit(prefill, int(prefill.size()));
    emit focusAndKeyboardRequested();
}

void MessageInputController::setFocusRequestId(int id)
{
    if (m_focusRequestId == id)
        return;
    m_focusRequestId = id;
    emit changed();
    if (m_live)
        emit focusAndKeyboardRequested();
}

void MessageInputController::setAutocompleteOpen(bool open)
{
    if (m_autocompleteOpen == open)
        return;
    m_autocompleteOpen = open;
    emit changed();
}

// ---- The field.

void MessageInputController::start(const QString &initialText)
{
    if (m_live)
        return;
    m_live = true;
    m_text = initialText;
    m_lastText = initialText;
    m_selectionStart = m_selectionEnd = int(initialText.size());
    m_hasText = !initialText.trimmed().isEmpty();
    emit changed();
    if (!m_replyToName.isEmpty())
        emit focusAndKeyboardRequested();
}

void MessageInputController::resetText(const QString &text)
{
    m_text = text;
    m_lastText = text;
    m_selectionStart = m_selectionEnd = int(text.size());
    m_hasText = !text.trimmed().isEmpty();
    emit changed();
}

void MessageInputController::updateField(const QString &text, int selectionStart, int selectionEnd, bool composing)
{
    m_selectionStart = selectionStart;
    m_selectionEnd = selectionEnd;
    m_composing = composing;
    if (m_text == text)
        return;
    m_text = text;
    onTextChanged();
}

void MessageInputController::applyEdit(const QString &text, int caret)
{
    m_text = text;
    m_selectionStart = m_selectionEnd = caret;
    m_composing = false;
    emit fieldEditRequested(text, caret);
    onTextChanged();
}

void MessageInputController::onTextChanged()
{
    const QString &text = m_text;
    const bool hasText = !text.trimmed().isEmpty();
    const bool nearLimit = text.size() >= counterFrom || m_lastText.size() >= counterFrom;
    if (hasText != m_hasText || nearLimit) {
        m_hasText = hasText;
        emit changed();
    }
    if (text == m_lastText)
        return;
    m_lastText = text;
    if (m_owner)
        m_owner->draftChanged(text);
    // At most one typing signal per pause; the first letter after emptying signals at once.
    if (!hasText) {
        if (m_typingTimer)
            timer().cancel(m_typingTimer);
        m_typingTimer = 0;
        m_typingAllowed = true;
    } else if (m_typingAllowed && canSend()) {
        if (m_owner)
            m_owner->typing();
        m_typingAllowed = false;
        QPointer<MessageInputController> self(this);
        m_typingTimer = timer().schedule(typingPauseMs, [self] {
            if (!self)
                return;
            self->m_typingTimer = 0;
            self->m_typingAllowed = true;
        });
    }
}

// ---- Keys.

bool MessageInputController::handleKey(int key, int modifiers, bool isAutoRepeat)
{
    if (m_composing)
        return false;
    if (m_autocompleteOpen) {
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            emit autocompleteMoveRequested(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit autocompleteCloseRequested();
            return true;
        }
        // Only the main Enter key applies: the keypad's Enter sends.
        if (!isAutoRepeat && (key == Qt::Key_Return || key == Qt::Key_Tab)) {
            emit autocompleteApplyRequested();
            return true;
        }
    }
    if (isAutoRepeat)
        return false;
    if (key == Qt::Key_Escape) {
        if (m_replyToName.isEmpty())
            return false;
        emit unfocusRequested();
        if (m_owner)
            m_owner->cancelReply();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    constexpr int lineBreakModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (modifiers & lineBreakModifiers)
        return false;
    if (m_slowmodeRemaining < 1)
        sendNow();
    return true;
}

// ---- Sends.

namespace {
template<typename T>
void runComposerTask(QCoro::Task<T> task)
{
    [](QCoro::Task<T> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(task));
}
} // namespace

void MessageInputController::sendNow() { runComposerTask(send()); }
void MessageInputController::sendGifNow(const QVariant &gif) { runComposerTask(handleSendGif(gif)); }
void MessageInputController::sendStickerNow(const QVariant &sticker) { runComposerTask(handleSendSticker(sticker)); }
void MessageInputController::insertContent(const QString &mimeType, const QByteArray &bytes)
{
    runComposerTask(handleKeyboardInsertedContent(mimeType, bytes));
}

void MessageInputController::setSending(bool sending)
{
    if (m_isSending == sending)
        return;
    m_isSending = sending;
    emit changed();
    emit slowmodeActiveChanged();
}

void MessageInputController::showToast(const QString &message)
{
    if (m_deps.toast)
        m_deps.toast(message);
    else if (m_window)
        AppToast::show(m_window, message, ToastType::error, ToastOptions{});
}

QCoro::Task<void> MessageInputController::send()
{
    if (!canSend() || m_slowmodeRemaining >= 1 || !m_owner)
        co_return;
    const QString raw = m_text;
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty() && m_pendingCount == 0 && !m_hasExtraContent)
        co_return;
    if (trimmed.size() > maxLength) {
        showToast(AppLocalizations::current().maxMessageLimitExceeded4000());
        co_return;
    }
    QString final;
    try {
        final = CustomEmoji::canonicalizeMessageContent(trimmed, m_deps.emojiLookup);
    } catch (...) {
        showToast(AppLocalizations::current().actionFailedTryAgain());
        co_return;
    }
    if (!canSend() || m_text != raw)
        co_return;
    QPointer<MessageInputController> self(this);
    MessageInputOwner *owner = m_owner;
    setSending(true);
    bool failed = false;
    try {
        const bool accepted = co_await owner->sendText(final);
        if (!self)
            co_return;
        if (accepted) {
            // Text typed while the send ran stays.
            if (m_text == raw) {
                applyEdit(QString(), 0);
                emit autocompleteCloseRequested();
            }
            startSlowmodeCooldown();
            emit focusRequested();
        }
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed)
        showToast(AppLocalizations::current().actionFailedTryAgain());
    setSending(false);
}

QCoro::Task<void> MessageInputController::sendMedia(std::function<QCoro::Task<bool>()> action)
{
    if (!canSend() || m_slowmodeRemaining >= 1)
        co_return;
    QPointer<MessageInputController> self(this);
    setSending(true);
    bool failed = false;
    try {
        const bool accepted = co_await action();
        if (!self)
            co_return;
        if (accepted) {
            startSlowmodeCooldown();
            emit focusRequested();
        }
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed)
        showToast(AppLocalizations::current().actionFailedTryAgain());
    setSending(false);
}

QCoro::Task<void> MessageInputController::handleSendGif(QVariant gif)
{
    if (!m_owner || !m_owner->hasGifSend())
        co_return;
    const QVariantMap map = gif.toMap();
    const QString url = map.isEmpty() ? gif.toString() : map.value(QStringLiteral("url")).toString();
    if (url.isEmpty())
        co_return;
    MessageInputOwner *owner = m_owner;
    std::function<QCoro::Task<bool>()> action = [owner, gif]() { return owner->sendGif(gif); };
    co_await sendMedia(std::move(action));
}

QCoro::Task<void> MessageInputController::handleSendSticker(QVariant sticker)
{
    if (!m_owner || !m_owner->hasStickerSend())
        co_return;
    MessageInputOwner *owner = m_owner;
    std::function<QCoro::Task<bool>()> action = [owner, sticker]() { return owner->sendSticker(sticker); };
    co_await sendMedia(std::move(action));
}

// ---- Slow mode.

void MessageInputController::startSlowmodeCooldown()
{
    if (m_slowmodeSeconds <= 0 || m_canBypassSlowmode)
        return;
    if (m_slowmodeTimer)
        timer().cancel(m_slowmodeTimer);
    setSlowmodeRemaining(m_slowmodeSeconds);
    QPointer<MessageInputController> self(this);
    m_slowmodeTimer = timer().scheduleRepeating(1000, [self] {
        if (!self)
            return;
        if (self->m_slowmodeRemaining > 1) {
            self->setSlowmodeRemaining(self->m_slowmodeRemaining - 1);
        } else {
            self->stopSlowmode();
        }
    });
}

void MessageInputController::stopSlowmode()
{
    if (m_slowmodeTimer)
        timer().cancel(m_slowmodeTimer);
    m_slowmodeTimer = 0;
    setSlowmodeRemaining(0);
}

void MessageInputController::setSlowmodeRemaining(int seconds)
{
    seconds = std::max(seconds, 0);
    if (seconds != m_slowmodeRemaining) {
        m_slowmodeRemaining = seconds;
        emit slowmodeRemainingChanged();
    }
    if ((seconds > 0) != m_slowmodeActive) {
        m_slowmodeActive = seconds > 0;
        emit slowmodeActiveChanged();
    }
}

// ---- Editing operations of the pickers and the board.

void MessageInputController::insertEmoji(const QString &emoji)
{
    const GraphemeEditing::Edit edit = GraphemeEditing::replaceSelection(m_text, m_selectionStart, m_selectionEnd, emoji);
    applyEdit(edit.text, edit.caret);
    emit focusRequested();
}

void MessageInputController::handleBackspace()
{
    if (m_text.isEmpty())
        return;
    const GraphemeEditing::Edit edit = GraphemeEditing::deleteBackward(m_text, m_selectionStart, m_selectionEnd);
    applyEdit(edit.text, edit.caret);
}

// ---- Images from the on-screen keyboard.

QString MessageInputController::keyboardImageExtension(const QString &mimeType)
{
    const QString mime = mimeType.toLower();
    if (mime == u"image/jpeg" || mime == u"image/jpg")
        return QStringLiteral("jpg");
    if (mime == u"image/gif")
        return QStringLiteral("gif");
    if (mime == u"image/webp")
        return QStringLiteral("webp");
    if (mime == u"image/heic" || mime == u"image/heif")
        return QStringLiteral("heic");
    return QStringLiteral("png");
}

bool MessageInputController::acceptsInsertedMime(const QString &mimeType)
{
    static const QStringList accepted{QStringLiteral("image/png"), QStringLiteral("image/jpeg"), QStringLiteral("image/gif"),
                                      QStringLiteral("image/webp"), QStringLiteral("image/heic")};
    return accepted.contains(mimeType.toLower());
}

QCoro::Task<void> MessageInputController::handleKeyboardInsertedContent(QString mimeType, QByteArray bytes)
{
    if (!m_owner || !m_owner->hasFileStaging() || !acceptsInsertedMime(mimeType) || m_isReadOnly || m_isUploading
        || m_pendingCount >= maxPending || !isOnline() || bytes.isEmpty() || !m_deps.stageBytes)
        co_return;
    QPointer<MessageInputController> self(this);
    MessageInputOwner *owner = m_owner;
    const QString extension = keyboardImageExtension(mimeType);
    const std::optional<QString> file = co_await m_deps.stageBytes(std::move(bytes), extension);
    if (!file || !self)
        co_return;
    const QStringList files{*file};
    co_await owner->stageFiles(files, true);
}
