#include "views/input/input_interaction_layer.h"

#include "main/host_app_calls.h"
#include "services/app_clipboard.h"
#include "services/native_file_drop_service.h"
#include "views/input/rich_paste_scope_binding.h"

#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>

namespace {

bool isEditableTextItem(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

bool isEditableReadOnly(const QQuickItem *item)
{
    return item->property("readOnly").toBool() || !item->isEnabled();
}

void inputLayerLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[InputInteractionLayer] ") + line;
}

} // namespace

InputInteractionLayer::InputInteractionLayer() = default;

InputInteractionLayer &InputInteractionLayer::instance()
{
    static auto *layer = new InputInteractionLayer();
    return *layer;
}

void InputInteractionLayer::install()
{
    if (m_installed || !qApp)
        return;
    m_installed = true;
    m_table = scanCodeTableForPlatform(QGuiApplication::platformName());
    qApp->installEventFilter(this);
    HostAppCalls::setHandler(HostAppCalls::inputChannel, QStringLiteral("onDropEvent"), [](const QVariant &arguments) {
        NativeFileDropService::instance().handleNativeDropEvent(arguments);
    });
    HostAppCalls::setHandler(HostAppCalls::inputChannel, QStringLiteral("onTextCommand"),
                             [this](const QVariant &arguments) { handleTextCommand(arguments); });
}

void InputInteractionLayer::uninstall()
{
    if (!m_installed)
        return;
    m_installed = false;
    if (qApp)
        qApp->removeEventFilter(this);
    HostAppCalls::setHandler(HostAppCalls::inputChannel, QStringLiteral("onDropEvent"), {});
    HostAppCalls::setHandler(HostAppCalls::inputChannel, QStringLiteral("onTextCommand"), {});
}

QQuickItem *InputInteractionLayer::focusItem()
{
    auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
    if (!window) {
        for (QWindow *w : QGuiApplication::topLevelWindows()) {
            if (auto *quick = qobject_cast<QQuickWindow *>(w); quick && quick->activeFocusItem()) {
                window = quick;
                break;
            }
        }
    }
    return window ? window->activeFocusItem() : nullptr;
}

QQuickItem *InputInteractionLayer::findFocusedEditable(QQuickItem *focus)
{
    for (QQuickItem *item = focus; item; item = item->parentItem()) {
        if (!item->window())
            return nullptr;
        if (isEditableTextItem(item))
            return item;
    }
    return nullptr;
}

bool InputInteractionLayer::eventFilter(QObject *watched, QEvent *event)
{
    // A key reaches the filter once for the window and again for each item it is sent to;
    // only the window's copy is acted on, so a shortcut never fires twice.
    if (event->type() == QEvent::KeyPress && watched->isWindowType())
        return handleKey(static_cast<QKeyEvent *>(event), watched);
    if (event->type() == QEvent::ShortcutOverride && watched->isWindowType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const InputCommand command = matchInputShortcut({key->key(), key->modifiers(), key->nativeScanCode()}, m_table);
        if (command != InputCommand::none) {
            // Ours: no application shortcut takes it first.
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool InputInteractionLayer::handleKey(QKeyEvent *event, QObject *window)
{
    const InputCommand command = matchInputShortcut({event->key(), event->modifiers(), event->nativeScanCode()}, m_table);
    if (command == InputCommand::none)
        return false;
    auto *quick = qobject_cast<QQuickWindow *>(window);
    QQuickItem *focus = quick ? quick->activeFocusItem() : nullptr;
    if (command == InputCommand::paste) {
        QQuickItem *field = findFocusedEditable(focus);
        // A read-only field takes no paste; the key goes nowhere else either.
        if (field && isEditableReadOnly(field))
            return true;
        paste(focus);
        return true;
    }
    runCommand(command, focus);
    return true;
}

bool InputInteractionLayer::runCommand(InputCommand command, QQuickItem *focus)
{
    QQuickItem *field = findFocusedEditable(focus);
    if (!field)
        return false;
    switch (command) {
    case InputCommand::copy:
        return QMetaObject::invokeMethod(field, "copy");
    case InputCommand::cut:
        // A read-only field only copies.
        return QMetaObject::invokeMethod(field, isEditableReadOnly(field) ? "copy" : "cut");
    case InputCommand::selectAll:
        return QMetaObject::invokeMethod(field, "selectAll");
    case InputCommand::undo:
        return !isEditableReadOnly(field) && QMetaObject::invokeMethod(field, "undo");
    case InputCommand::redo:
        return !isEditableReadOnly(field) && QMetaObject::invokeMethod(field, "redo");
    case InputCommand::paste:
        paste(focus);
        return true;
    case InputCommand::none:
        break;
    }
    return false;
}

void InputInteractionLayer::handleTextCommand(const QVariant &argument)
{
    if (argument.isNull() || !argument.isValid())
        return;
    const InputCommand command = inputCommandFromName(argument.toString());
    if (command == InputCommand::none)
        return;
    QQuickItem *focus = focusItem();
    if (command == InputCommand::paste) {
        paste(focus);
        return;
    }
    if (focus && focus->window())
        runCommand(command, focus);
}

QCoro::Task<void> InputInteractionLayer::paste(QPointer<QQuickItem> focus)
{
    QPointer<QQuickItem> field = findFocusedEditable(focus);
    if (!field) {
        co_await pasteFilesIntoActiveScope();
        co_return;
    }
    if (isEditableReadOnly(field))
        co_return;
    co_await pasteIntoEditable(field);
}

QCoro::Task<void> InputInteractionLayer::pasteIntoEditable(QPointer<QQuickItem> field)
{
    try {
        QPointer<RichPasteScopeBinding> scope = RichPasteScopeBinding::ancestorScope(field);
        std::optional<QString> text;
        if (scope) {
            const ClipboardRichPayload payload = co_await AppClipboard::readRichPayload();
            if (payload.hasFiles()) {
                if (scope && scope->isMounted())
                    scope->deliver(payload.files, payload.isTempFiles);
                co_return;
            }
            text = payload.text;
        } else {
            text = co_await AppClipboard::readPlainText();
        }
        if (!text || !field || !field->window() || isEditableReadOnly(field))
            co_return;

        const int length = field->property("length").toInt();
        int start = field->property("selectionStart").toInt();
        int end = field->property("selectionEnd").toInt();
        if (start < 0 || end < 0) {
            start = end = length;
        } else {
            start = std::clamp(start, 0, length);
            end = std::clamp(end, 0, length);
            if (start > end)
                std::swap(start, end);
        }
        field->setProperty("cursorPosition", end);
        QMetaObject::invokeMethod(field, "remove", Q_ARG(int, start), Q_ARG(int, end));
        QMetaObject::invokeMethod(field, "insert", Q_ARG(int, start), Q_ARG(QString, *text));
        field->setProperty("cursorPosition", start + int(text->size()));
        // The text fields keep the caret in view themselves once it moved.
    } catch (...) {
        inputLayerLog(QStringLiteral("Error while pasting clipboard content"));
    }
}

QCoro::Task<void> InputInteractionLayer::pasteFilesIntoActiveScope()
{
    try {
        QPointer<RichPasteScopeBinding> scope = RichPasteScopeBinding::activeTopScope();
        if (!scope)
            co_return;
        const ClipboardRichPayload payload = co_await AppClipboard::readRichPayload();
        if (!payload.hasFiles())
            co_return;
        if (!scope || !scope->isEligible())
            co_return;
        scope->deliver(payload.files, payload.isTempFiles);
    } catch (...) {
        inputLayerLog(QStringLiteral("Error while pasting files into active chat"));
    }
}
