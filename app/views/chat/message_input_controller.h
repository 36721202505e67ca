#pragma once

#include "korvel_app_export.h"
#include "models/custom_emoji.h"
#include "views/common/toast_type.h"
#include "utils/app_timer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class MessageInputOwner;

// The state and operations of one composer: the text send with its length limit and emoji
// canonicalization, GIF and sticker sends, slow mode on the timer seam, the typing signal,
// drafts, prefill and focus requests, the keys the field hands over, the board's delete key and
// emoji insertion. The view mirrors the field into it (updateField) and applies what it asks
// back (fieldEditRequested, focusRequested). One composer per conversation: what must outlive
// it lives with the owner.
class KORVEL_APP_EXPORT MessageInputController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *owner READ ownerObject WRITE setOwnerObject NOTIFY changed)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY changed)
    Q_PROPERTY(int slowmodeSeconds READ slowmodeSeconds WRITE setSlowmodeSeconds NOTIFY changed)
    Q_PROPERTY(bool canBypassSlowmode READ canBypassSlowmode WRITE setCanBypassSlowmode NOTIFY changed)
    Q_PROPERTY(bool isReadOnly READ isReadOnly WRITE setIsReadOnly NOTIFY changed)
    Q_PROPERTY(bool hasExtraContent READ hasExtraContent WRITE setHasExtraContent NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount WRITE setPendingCount NOTIFY changed)
    Q_PROPERTY(bool isUploading READ isUploading WRITE setIsUploading NOTIFY changed)
    Q_PROPERTY(QString replyToName READ replyToName WRITE setReplyToName NOTIFY changed)
    Q_PROPERTY(QString draftText READ draftText WRITE setDraftText NOTIFY changed)
    Q_PROPERTY(QString prefillText READ prefillText WRITE setPrefillText NOTIFY changed)
    Q_PROPERTY(int prefillRequestId READ prefillRequestId WRITE setPrefillRequestId NOTIFY changed)
    Q_PROPERTY(int focusRequestId READ focusRequestId WRITE setFocusRequestId NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool hasText READ hasText NOTIFY changed)
    Q_PROPERTY(bool isSending READ isSending NOTIFY changed)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY changed)
    Q_PROPERTY(bool canAttach READ canAttach NOTIFY changed)
    Q_PROPERTY(bool counterVisible READ counterVisible NOTIFY changed)
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    Q_PROPERTY(QString counterLevel READ counterLevel NOTIFY changed)
    Q_PROPERTY(bool offersGifs READ offersGifs NOTIFY slowmodeActiveChanged)
    // The owner sends GIFs at all (the emoji button's tooltip names them).
    Q_PROPERTY(bool offersGifsAtAll READ offersGifsAtAll NOTIFY changed)
    Q_PROPERTY(bool offersStickers READ offersStickers NOTIFY slowmodeActiveChanged)
    Q_PROPERTY(int slowmodeRemaining READ slowmodeRemaining NOTIFY slowmodeRemainingChanged)
    Q_PROPERTY(bool slowmodeActive READ slowmodeActive NOTIFY slowmodeActiveChanged)
    Q_PROPERTY(bool slowmodeApplies READ slowmodeApplies NOTIFY changed)
    // "Slowmode is enabled (30s)", or the countdown while it runs.
    Q_PROPERTY(QString slowmodeLine READ slowmodeLine NOTIFY slowmodeRemainingChanged)
    Q_PROPERTY(QString slowmodeCountdown READ slowmodeCountdown NOTIFY slowmodeRemainingChanged)
    Q_PROPERTY(bool autocompleteOpen READ autocompleteOpen WRITE setAutocompleteOpen NOTIFY changed)

public:
    static constexpr int maxLength = 4000;
    static constexpr int counterFrom = 1600;
    static constexpr int counterWarningFrom = 3800;
    static constexpr int maxPending = 10;
    static constexpr int typingPauseMs = 2000;

    struct Dependencies {
        std::function<bool()> isOnline;
        QObject *connectivity = nullptr; // emits changed() when reachability moves
        CustomEmoji::Lookup emojiLookup;
        // Error toasts; nullptr shows them over the composer's window.
        std::function<void(const QString &message)> toast;
        // Writes keyboard-inserted bytes to a private temporary file; nullopt on failure.
        std::function<QCoro::Task<std::optional<QString>>(QByteArray bytes, QString extension)> stageBytes;
        AppTimer *timer = nullptr; // nullptr: AppTimer::current()
    };
    // ConnectivityService, AcademyMediaService's emoji and AppClipboard's staging.
    static Dependencies systemDependencies();

    explicit MessageInputController(QObject *parent = nullptr);
    MessageInputController(Dependencies dependencies, QObject *parent = nullptr);
    ~MessageInputController() override;

    void setOwner(MessageInputOwner *owner);
    QObject *ownerObject() const { return m_ownerObject; }
    void setOwnerObject(QObject *owner);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    // ---- Inputs.
    int slowmodeSeconds() const { return m_slowmodeSeconds; }
    void setSlowmodeSeconds(int seconds);
    bool canBypassSlowmode() const { return m_canBypassSlowmode; }
    void setCanBypassSlowmode(bool bypass);
    bool isReadOnly() const { return m_isReadOnly; }
    void setIsReadOnly(bool readOnly);
    bool hasExtraContent() const { return m_hasExtraContent; }
    void setHasExtraContent(bool extra);
    int pendingCount() const { return m_pendingCount; }
    void setPendingCount(int count);
    bool isUploading() const { return m_isUploading; }
    void setIsUploading(bool uploading);
    QString replyToName() const { return m_replyToName; }
    void setReplyToName(const QString &name);
    QString draftText() const { return m_draftText; }
    void setDraftText(const QString &draft);
    QString prefillText() const { return m_prefillText; }
    void setPrefillText(const QString &text) { m_prefillText = text; }
    int prefillRequestId() const { return m_prefillRequestId; }
    void setPrefillRequestId(int id);
    int focusRequestId() const { return m_focusRequestId; }
    void setFocusRequestId(int id);
    bool autocompleteOpen() const { return m_autocompleteOpen; }
    void setAutocompleteOpen(bool open);

    // ---- Derived.
    QString text() const { return m_text; }
    bool hasText() const { return m_hasText; }
    bool isSending() const { return m_isSending; }
    bool isOnline() const;
    bool canSend() const { return isOnline() && !m_isSending && !m_isReadOnly; }
    bool hasContent() const { return m_hasText || m_pendingCount > 0 || m_hasExtraContent; }
    bool canAttach() const { return canSend() && m_pendingCount < maxPending; }
    bool counterVisible() const { return m_text.size() >= counterFrom; }
    QString counterText() const;
    // "muted", "warning" or "error".
    QString counterLevel() const;
    bool offersGifs() const;
    bool offersStickers() const;
    bool offersGifsAtAll() const;
    int slowmodeRemaining() const { return m_slowmodeRemaining; }
    bool slowmodeActive() const { return m_slowmodeActive; }
    bool slowmodeApplies() const { return m_slowmodeSeconds >= 1 && !m_canBypassSlowmode; }
    QString slowmodeLine() const;
    QString slowmodeCountdown() const;

    // ---- Operations.
    // The view takes the composer live with the field's first text (the draft).
    Q_INVOKABLE void start(const QString &initialText);
    // The field's text, selection and composing state after any change the user made.
    // Text put in by the view itself: no draft report, no typing signal.
    Q_INVOKABLE void resetText(const QString &text);
    Q_INVOKABLE void updateField(const QString &text, int selectionStart, int selectionEnd, bool composing = false);
    // A key press (down or repeat) that reached the field; true when the composer took it.
    Q_INVOKABLE bool handleKey(int key, int modifiers, bool isAutoRepeat);
    Q_INVOKABLE void sendNow();
    Q_INVOKABLE void sendGifNow(const QVariant &gif);
    Q_INVOKABLE void sendStickerNow(const QVariant &sticker);
    Q_INVOKABLE void insertEmoji(const QString &emoji);
    Q_INVOKABLE void handleBackspace();
    Q_INVOKABLE void insertContent(const QString &mimeType, const QByteArray &bytes);

    QCoro::Task<void> send();
    QCoro::Task<void> handleSendGif(QVariant gif);
    QCoro::Task<void> handleSendSticker(QVariant sticker);
    QCoro::Task<void> handleKeyboardInsertedContent(QString mimeType, QByteArray bytes);
    void startSlowmodeCooldown();

    // The file extension of a keyboard-inserted image.
    static QString keyboardImageExtension(const QString &mimeType);
    static bool acceptsInsertedMime(const QString &mimeType);

signals:
    void changed();
    void slowmodeRemainingChanged();
    void slowmodeActiveChanged();
    // Put this text into the field with a collapsed caret.
    void fieldEditRequested(const QString &text, int caret);
    void focusRequested();
    // Focus, caret at the end, and the on-screen keyboard, after the current frame.
    void focusAndKeyboardRequested();
    void unfocusRequested();
    void autocompleteMoveRequested(int delta);
    void autocompleteApplyRequested();
    void autocompleteCloseRequested();

private:
    QCoro::Task<void> sendMedia(std::function<QCoro::Task<bool>()> action);
    void applyEdit(const QString &text, int caret);
    void onTextChanged();
    void setSlowmodeRemaining(int seconds);
    void stopSlowmode();
    void setSending(bool sending);
    void showToast(const QString &message);
    AppTimer &timer() const;

    Dependencies m_deps;
    MessageInputOwner *m_owner = nullptr;
    QPointer<QObject> m_ownerObject;
    QPointer<QQuickWindow> m_window;
    bool m_live = false;

    int m_slowmodeSeconds = 0;
    bool m_canBypassSlowmode = false;
    bool m_isReadOnly = false;
    bool m_hasExtraContent = false;
    int m_pendingCount = 0;
    bool m_isUploading = false;
    QString m_replyToName;
    QString m_draftText;
    QString m_prefillText;
    int m_prefillRequestId = 0;
    int m_focusRequestId = 0;
    bool m_autocompleteOpen = false;

    QString m_text;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_composing = false;
    QString m_lastText;
    bool m_hasText = false;
    bool m_isSending = false;
    bool m_typingAllowed = true;
    AppTimer::Id m_typingTimer = 0;
    int m_slowmodeRemaining = 0;
    bool m_slowmodeActive = false;
    AppTimer::Id m_slowmodeTimer = 0;
};
