#include "chat_tasks.h"
#include "l10n/app_localizations.h"
#include "utils/deferred.h"
#include "utils/manual_app_timer.h"
#include "views/chat/message_input_controller.h"
#include "views/chat/message_input_owner.h"

#include <QSignalSpy>
#include <deque>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The owner's answers in order: accept, refuse, throw, or hold until the test resolves it.
enum class Answer { accept, refuse, fail, hold };

class ScriptedOwner : public MessageInputOwner {
public:
    std::deque<Answer> script;
    QStringList texts;
    QVariantList gifs, stickers;
    int typingCount = 0;
    int cancelReplyCount = 0;
    QStringList drafts;
    QList<QStringList> staged;
    Deferred<bool> held;

    QCoro::Task<bool> answer()
    {
        const Answer a = script.empty() ? Answer::accept : script.front();
        if (!script.empty())
            script.pop_front();
        if (a == Answer::fail)
            throw std::runtime_error("store failed");
        if (a == Answer::hold)
            co_return co_await held;
        co_return a == Answer::accept;
    }
    QCoro::Task<bool> sendText(QString text) override
    {
        texts.append(text);
        return answer();
    }
    QCoro::Task<bool> sendGif(QVariant gif) override
    {
        gifs.append(gif);
        return answer();
    }
    QCoro::Task<bool> sendSticker(QVariant sticker) override
    {
        stickers.append(sticker);
        return answer();
    }
    bool hasGifSend() const override { return true; }
    bool hasStickerSend() const override { return true; }
    bool hasFileStaging() const override { return true; }
    void typing() override { ++typingCount; }
    void draftChanged(const QString &text) override { drafts.append(text); }
    void cancelReply() override { ++cancelReplyCount; }
    QCoro::Task<void> stageFiles(QStringList files, bool isTempFiles) override
    {
        EXPECT_TRUE(isTempFiles);
        staged.append(files);
        co_return;
    }
};

class MessageInputControllerTest : public ::testing::Test {
protected:
    MessageInputControllerTest()
    {
        MessageInputController::Dependencies d;
        d.isOnline = [this] { return online; };
        d.emojiLookup = [](const QString &name) -> std::optional<CustomEmoji> {
            if (name != QStringLiteral("wave"))
                return std::nullopt;
            CustomEmoji e;
            e.id = 55;
            e.name = QStringLiteral("wave");
            return e;
        };
        d.toast = [this](const QString &message) { toasts.append(message); };
        d.stageBytes = [this](QByteArray, QString extension) -> QCoro::Task<std::optional<QString>> {
            stagedExtensions.append(extension);
            co_return QStringLiteral("/tmp/k/keyboard_media_1.") + extension;
        };
        input = std::make_unique<MessageInputController>(d);
        input->setOwner(&owner);
        QObject::connect(input.get(), &MessageInputController::fieldEditRequested, input.get(),
                         [this](const QString &text, int) { fieldEdits.append(text); });
        input->start(QString());
    }
    ~MessageInputControllerTest() override { AppLocalizations::load(QStringLiteral("uz")); }
    void type(const QString &text) { input->updateField(text, int(text.size()), int(text.size())); }
    bool enter(int modifiers = Qt::NoModifier, int key = Qt::Key_Return)
    {
        return input->handleKey(key, modifiers, false);
    }

    ManualAppTimer timer;
    bool online = true;
    QStringList toasts;
    QStringList stagedExtensions;
    QStringList fieldEdits;
    ScriptedOwner owner;
    std::unique_ptr<MessageInputController> input;
};

} // namespace

TEST_F(MessageInputControllerTest, TheLengthLimitCountsTrimmedUtf16Units)
{
    AppLocalizations::load(QStringLiteral("en"));
    struct Case {
        const char *name;
        QString text;
        bool sent;
    };
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    const Case cases[] = {
        {"exactly 4000", QString(4000, u'a'), true},
        {"4000 with spaces around", QStringLiteral("  ") + QString(4000, u'a') + QStringLiteral("\n "), true},
        {"4001", QString(4001, u'a'), false},
        {"2000 emoji are 4000 units", emoji.repeated(2000), true},
        {"2001 emoji", emoji.repeated(2000) + emoji, false},
    };
    for (const Case &c : cases) {
        owner.texts.clear();
        toasts.clear();
        type(c.text);
        EXPECT_TRUE(enter()) << c.name;
        EXPECT_EQ(!owner.texts.isEmpty(), c.sent) << c.name;
        EXPECT_EQ(toasts.size(), c.sent ? 0 : 1) << c.name;
        if (!c.sent) {
            EXPECT_EQ(toasts.value(0), AppLocalizations::current().maxMessageLimitExceeded4000());
            EXPECT_EQ(input->text(), c.text) << c.name;
        }
    }
}

TEST_F(MessageInputControllerTest, WhatIsSentAndWhetherTheFieldClears)
{
    struct Case {
        const char *name;
        QString typed;
        Answer answer;
        QStringList sent;
        QString fieldAfter;
        int toasts;
    };
    const Case cases[] = {
        {"known shortcode becomes its tag", QStringLiteral(" hi :wave: "), Answer::accept, {QStringLiteral("hi <:wave:55>")}, QString(), 0},
        {"unknown shortcode stays", QStringLiteral("hi :nope:"), Answer::accept, {QStringLiteral("hi :nope:")}, QString(), 0},
        {"refused keeps the text", QStringLiteral("keep"), Answer::refuse, {QStringLiteral("keep")}, QStringLiteral("keep"), 0},
        {"thrown keeps the text and toasts", QStringLiteral("boom"), Answer::fail, {QStringLiteral("boom")}, QStringLiteral("boom"), 1},
        {"blank sends nothing", QStringLiteral("   \n"), Answer::accept, {}, QStringLiteral("   \n"), 0},
    };
    for (const Case &c : cases) {
        owner.texts.clear();
        toasts.clear();
        owner.script = {c.answer};
        type(c.typed);
        enter();
        EXPECT_EQ(owner.texts, c.sent) << c.name;
        EXPECT_EQ(input->text(), c.fieldAfter) << c.name;
        EXPECT_EQ(toasts.size(), c.toasts) << c.name;
        EXPECT_FALSE(input->isSending()) << c.name;
        type(QString());
    }
}

TEST_F(MessageInputControllerTest, EmptyTextGoesOutWithExtraContentOrPendingFiles)
{
    enter();
    EXPECT_TRUE(owner.texts.isEmpty());
    input->setHasExtraContent(true);
    enter();
    input->setHasExtraContent(false);
    input->setPendingCount(1);
    enter();
    EXPECT_EQ(owner.texts, (QStringList{QString(), QString()}));
}

TEST_F(MessageInputControllerTest, TextTypedDuringASendStaysAndTheSecondEnterIsIgnored)
{
    input->setSlowmodeSeconds(30);
    owner.script = {Answer::hold};
    type(QStringLiteral("first"));
    enter();
    EXPECT_TRUE(input->isSending());
    EXPECT_FALSE(input->canSend());
    type(QStringLiteral("first and more"));
    enter();
    EXPECT_EQ(owner.texts, QStringList{QStringLiteral("first")});
    owner.held.resolve(true);
    EXPECT_EQ(input->text(), QStringLiteral("first and more"));
    EXPECT_TRUE(fieldEdits.isEmpty());
    EXPECT_EQ(input->slowmodeRemaining(), 30);
    EXPECT_FALSE(input->isSending());
}

TEST_F(MessageInputControllerTest, ComposerGoneDuringASendTouchesNothing)
{
    owner.script = {Answer::hold};
    type(QStringLiteral("bye"));
    enter();
    input.reset();
    owner.held.resolve(true);
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(MessageInputControllerTest, SlowModeCountsDownOnTheTimerAndBlocksSends)
{
    QSignalSpy active(input.get(), &MessageInputController::slowmodeActiveChanged);
    input->setSlowmodeSeconds(30);
    type(QStringLiteral("one"));
    owner.script = {Answer::refuse};
    enter();
    EXPECT_EQ(input->slowmodeRemaining(), 0) << "a refused send starts no cooldown";
    enter();
    EXPECT_EQ(input->slowmodeRemaining(), 30);
    EXPECT_TRUE(input->slowmodeActive());
    EXPECT_FALSE(input->offersGifs());
    type(QStringLiteral("two"));
    EXPECT_TRUE(enter()) << "Enter is taken even when nothing is sent";
    input->sendGifNow(QVariantMap{{QStringLiteral("url"), QStringLiteral("http://127.0.0.1/a.gif")}});
    EXPECT_EQ(owner.texts.size(), 2);
    EXPECT_TRUE(owner.gifs.isEmpty());
    timer.advance(29000);
    EXPECT_EQ(input->slowmodeRemaining(), 1);
    timer.advance(1000);
    EXPECT_EQ(input->slowmodeRemaining(), 0);
    EXPECT_FALSE(input->slowmodeActive());
    EXPECT_EQ(timer.pendingCount(), 0) << "the tick stops itself";
    enter();
    EXPECT_EQ(owner.texts.size(), 3);
    // Turning the bypass on ends a running cooldown at once; with it none starts.
    input->setCanBypassSlowmode(true);
    EXPECT_EQ(input->slowmodeRemaining(), 0);
    type(QStringLiteral("three"));
    enter();
    EXPECT_EQ(input->slowmodeRemaining(), 0);
    EXPECT_EQ(owner.texts.size(), 4);
}

TEST_F(MessageInputControllerTest, GifAndStickerSendsLeaveTheTextAndStartTheCooldown)
{
    input->setSlowmodeSeconds(5);
    type(QStringLiteral("draft"));
    input->sendGifNow(QVariantMap{{QStringLiteral("url"), QString()}});
    EXPECT_TRUE(owner.gifs.isEmpty()) << "a GIF without a URL is not sent";
    input->sendStickerNow(QStringLiteral("<sticker:1>"));
    EXPECT_EQ(owner.stickers.size(), 1);
    EXPECT_EQ(input->text(), QStringLiteral("draft"));
    EXPECT_EQ(input->slowmodeRemaining(), 5);
}

TEST_F(MessageInputControllerTest, OfflineOrReadOnlySendsNothingAndKeepsTheText)
{
    type(QStringLiteral("hello"));
    online = false;
    enter();
    input->sendGifNow(QVariantMap{{QStringLiteral("url"), QStringLiteral("u")}});
    online = true;
    input->setIsReadOnly(true);
    enter();
    EXPECT_TRUE(owner.texts.isEmpty());
    EXPECT_TRUE(owner.gifs.isEmpty());
    EXPECT_EQ(input->text(), QStringLiteral("hello"));
}

TEST_F(MessageInputControllerTest, KeysOfTheField)
{
    struct Case {
        const char *name;
        int key;
        int modifiers;
        bool repeat;
        bool composing;
        bool popup;
        bool reply;
        bool handled;
        int sends;
    };
    const Case cases[] = {
        {"main Enter sends", Qt::Key_Return, Qt::NoModifier, false, false, false, false, true, 1},
        {"keypad Enter sends", Qt::Key_Enter, Qt::KeypadModifier, false, false, false, false, true, 1},
        {"Shift+Enter breaks the line", Qt::Key_Return, Qt::ShiftModifier, false, false, false, false, false, 0},
        {"Ctrl+Enter breaks the line", Qt::Key_Return, Qt::ControlModifier, false, false, false, false, false, 0},
        {"Alt+Enter", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false, false, false, false, false, 0},
        {"repeat Enter is passed on", Qt::Key_Return, Qt::NoModifier, true, false, false, false, false, 0},
        {"composition owns Enter", Qt::Key_Return, Qt::NoModifier, false, true, false, false, false, 0},
        {"popup takes main Enter", Qt::Key_Return, Qt::NoModifier, false, false, true, false, true, 0},
        {"popup leaves keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false, false, true, false, true, 1},
        {"popup takes Tab", Qt::Key_Tab, Qt::NoModifier, false, false, true, false, true, 0},
        {"Tab without popup", Qt::Key_Tab, Qt::NoModifier, false, false, false, false, false, 0},
        {"popup takes arrows", Qt::Key_Down, Qt::NoModifier, true, false, true, false, true, 0},
        {"arrows without popup", Qt::Key_Up, Qt::NoModifier, false, false, false, false, false, 0},
        {"Escape closes the popup only", Qt::Key_Escape, Qt::NoModifier, false, false, true, true, true, 0},
        {"Escape cancels the reply", Qt::Key_Escape, Qt::NoModifier, false, false, false, true, true, 0},
        {"Escape without reply", Qt::Key_Escape, Qt::NoModifier, false, false, false, false, false, 0},
        {"a letter", Qt::Key_A, Qt::NoModifier, false, false, false, false, false, 0},
    };
    QSignalSpy apply(input.get(), &MessageInputController::autocompleteApplyRequested);
    QSignalSpy close(input.get(), &MessageInputController::autocompleteCloseRequested);
    QSignalSpy move(input.get(), &MessageInputController::autocompleteMoveRequested);
    for (const Case &c : cases) {
        owner.texts.clear();
        owner.cancelReplyCount = 0;
        apply.clear();
        close.clear();
        move.clear();
        input->setReplyToName(c.reply ? QStringLiteral("Ann") : QString());
        input->setAutocompleteOpen(c.popup);
        input->updateField(QStringLiteral("hi"), 2, 2, c.composing);
        EXPECT_EQ(input->handleKey(c.key, c.modifiers, c.repeat), c.handled) << c.name;
        EXPECT_EQ(owner.texts.size(), c.sends) << c.name;
        const bool escape = c.key == Qt::Key_Escape && c.handled;
        // An accepted send empties the field, which closes the popup too.
        EXPECT_EQ(close.size(), (escape && c.popup) || c.sends > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(owner.cancelReplyCount, escape && !c.popup ? 1 : 0) << c.name;
        EXPECT_EQ(apply.size(), c.popup && !c.composing && (c.key == Qt::Key_Return || c.key == Qt::Key_Tab) ? 1 : 0) << c.name;
        EXPECT_EQ(move.size(), c.popup && (c.key == Qt::Key_Down || c.key == Qt::Key_Up) ? 1 : 0) << c.name;
    }
}

TEST_F(MessageInputControllerTest, TypingSignalsAtMostOncePerPause)
{
    type(QStringLiteral("a"));
    type(QStringLiteral("ab"));
    type(QStringLiteral("abc"));
    EXPECT_EQ(owner.typingCount, 1);
    type(QString());
    type(QStringLiteral("x"));
    EXPECT_EQ(owner.typingCount, 2) << "the first letter after emptying signals at once";
    timer.advance(1999);
    type(QStringLiteral("xy"));
    EXPECT_EQ(owner.typingCount, 2);
    timer.advance(1);
    type(QStringLiteral("xyz"));
    EXPECT_EQ(owner.typingCount, 3);
    // Selection-only changes are no text change.
    input->updateField(QStringLiteral("xyz"), 0, 1);
    EXPECT_EQ(owner.drafts, (QStringList{"a", "ab", "abc", "", "x", "xy", "xyz"}));
}

TEST_F(MessageInputControllerTest, CounterShowsFrom1600AndColoursNearTheLimit)
{
    struct Case {
        int length;
        bool visible;
        const char *level;
    };
    const Case cases[] = {{1599, false, "muted"}, {1600, true, "muted"}, {3799, true, "muted"},
                          {3800, true, "warning"}, {4000, true, "warning"}, {4001, true, "error"}};
    for (const Case &c : cases) {
        type(QString(c.length, u'x'));
        EXPECT_EQ(input->counterVisible(), c.visible) << c.length;
        EXPECT_EQ(input->counterLevel(), QLatin1String(c.level)) << c.length;
    }
    EXPECT_EQ(input->counterText(), QStringLiteral("4001 / 4000"));
}

TEST_F(MessageInputControllerTest, DraftPrefillAndFocusRequests)
{
    QSignalSpy focus(input.get(), &MessageInputController::focusAndKeyboardRequested);
    input->setDraftText(QStringLiteral("from owner"));
    EXPECT_EQ(input->text(), QStringLiteral("from owner"));
    input->setPrefillText(QStringLiteral("  /join  "));
    input->setPrefillRequestId(1);
    EXPECT_EQ(input->text(), QStringLiteral("from owner")) << "prefill fills only an empty field";
    EXPECT_EQ(focus.size(), 1);
    type(QString());
    input->setPrefillRequestId(2);
    EXPECT_EQ(input->text(), QStringLiteral("/join"));
    EXPECT_EQ(owner.drafts.last(), QStringLiteral("/join"));
    input->setFocusRequestId(5);
    input->setReplyToName(QStringLiteral("Ann"));
    EXPECT_EQ(focus.size(), 4);
    input->setReplyToName(QString());
    EXPECT_EQ(focus.size(), 4) << "removing the reply target does not move focus";
}

TEST_F(MessageInputControllerTest, EmojiInsertionAndTheBoardDeleteKey)
{
    type(QStringLiteral("ab"));
    input->updateField(QStringLiteral("ab"), 1, 1);
    input->insertEmoji(QStringLiteral("<:wave:55>"));
    EXPECT_EQ(input->text(), QStringLiteral("a<:wave:55>b"));
    input->updateField(input->text(), 11, 11);
    input->handleBackspace();
    EXPECT_EQ(input->text(), QStringLiteral("a<:wave:55b"));
    EXPECT_EQ(fieldEdits.last(), input->text());
}

TEST_F(MessageInputControllerTest, KeyboardImagesAreStagedAsTemporaryFiles)
{
    struct Case {
        const char *mime;
        const char *extension;
    };
    const Case cases[] = {{"image/png", "png"}, {"image/JPEG", "jpg"}, {"image/gif", "gif"}, {"image/webp", "webp"},
                          {"image/heic", "heic"}};
    for (const Case &c : cases)
        input->insertContent(QString::fromLatin1(c.mime), QByteArray("x"));
    EXPECT_EQ(stagedExtensions, (QStringList{"png", "jpg", "gif", "webp", "heic"}));
    EXPECT_EQ(owner.staged.size(), 5);
    input->insertContent(QStringLiteral("image/bmp"), QByteArray("x"));
    input->insertContent(QStringLiteral("image/png"), QByteArray());
    input->setPendingCount(10);
    input->insertContent(QStringLiteral("image/gif"), QByteArray("x"));
    EXPECT_EQ(owner.staged.size(), 5) << "refused: other type, no bytes, ten pending";
    EXPECT_FALSE(input->canAttach());
}

TEST_F(MessageInputControllerTest, SlowModeLineReadsTheIntervalThenTheCountdown)
{
    struct Case {
        const char *locale;
        QString enabled, waiting, limit;
    };
    const Case cases[] = {
        {"en", QStringLiteral("Slowmode is enabled (1m 30s)"), QStringLiteral("Slowmode: wait 30s"),
         QStringLiteral("Message cannot exceed the 4,000-character limit.")},
        {"ru", QStringLiteral("Медленный режим включён (1 мин 30 с)"), QStringLiteral("Медленный режим: подождите 30 с"),
         QStringLiteral("Сообщение не может превышать лимит в 4 000 символов.")},
        {"uz", QStringLiteral("Sekin rejim yoqilgan (1 daq 30s)"), QStringLiteral("Sekin rejim: 30s kuting"),
         QStringLiteral("Xabar uzunligi maksimal 4 000 belgidan oshmasligi kerak.")},
    };
    input->setSlowmodeSeconds(90);
    EXPECT_TRUE(input->slowmodeApplies());
    for (const Case &c : cases) {
        AppLocalizations::load(QString::fromLatin1(c.locale));
        EXPECT_EQ(input->slowmodeLine(), c.enabled) << c.locale;
        EXPECT_EQ(AppLocalizations::current().maxMessageLimitExceeded4000(), c.limit) << c.locale;
    }
    type(QStringLiteral("go"));
    enter();
    timer.advance(60000);
    for (const Case &c : cases) {
        AppLocalizations::load(QString::fromLatin1(c.locale));
        EXPECT_EQ(input->slowmodeLine(), c.waiting) << c.locale;
    }
    AppLocalizations::load(QStringLiteral("uz"));
    input->setSlowmodeSeconds(0);
    EXPECT_FALSE(input->slowmodeApplies());
    EXPECT_EQ(input->slowmodeRemaining(), 0) << "slow mode switched off ends the cooldown";
}
