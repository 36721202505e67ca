#pragma once

#include <QCoroTask>
#include <QJSValue>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

class QQuickWindow;

// Who asked for a menu: when given and gone by the time the menu would open, nothing opens; when
// gone by the time the answer comes, the answer is dropped (the task resolves as dismissed).
using MenuCaller = std::optional<QPointer<QObject>>;

// Opens a menu view of the Korvel module through the window's overlay host and resolves with
// the value the user chose, or nothing when the menu was dismissed, the window is gone, or the
// view closed without an answer (its window destroyed, for one).
QCoro::Task<std::optional<QVariant>> presentMenu(QPointer<QQuickWindow> window, MenuCaller caller,
                                                 QString componentFile, QVariantMap properties);

// The window a QML screen context (an item in a window, or the window) is shown in, or nullptr.
QQuickWindow *windowOfContext(QObject *context);

// Hands a presenter's answer to a QML callback: callback(value) for a choice, callback()
// (undefined) for a dismissal. Nothing is called when `context` is gone by then.
void deliverMenuResultToQml(QCoro::Task<std::optional<QVariant>> task, QObject *context, const QJSValue &callback);
