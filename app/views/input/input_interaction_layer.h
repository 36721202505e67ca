#pragma once

#include "korvel_app_export.h"
#include "services/input_shortcuts.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

class QKeyEvent;

// The application's input layer, one per process: binds the editing shortcuts (with physical
// keys for non-Latin layouts), replaces every text field's paste by one that reads the
// clipboard through AppClipboard (and gives files to the composer's paste scope), and handles
// the host's calls on the input channel: drop events and text commands.
class KORVEL_APP_EXPORT InputInteractionLayer : public QObject {
    Q_OBJECT
public:
    static InputInteractionLayer &instance();

    // Filters key presses of every window and registers the host's input-channel methods.
    void install();
    void uninstall();
    bool isInstalled() const { return m_installed; }
    void setScanCodeTable(ScanCodeTable table) { m_table = table; }

    // The host's "onTextCommand".
    void handleTextCommand(const QVariant &argument);
    // Runs a command on the focused item; false when nothing took it.
    bool runCommand(InputCommand command, QQuickItem *focus);
    // The paste: into the focused field, else files into the active scope.
    QCoro::Task<void> paste(QPointer<QQuickItem> focus);
    QCoro::Task<void> pasteIntoEditable(QPointer<QQuickItem> field);
    QCoro::Task<void> pasteFilesIntoActiveScope();

    // The editable text item the focus belongs to (itself or its nearest text ancestor).
    static QQuickItem *findFocusedEditable(QQuickItem *focus);
    static QQuickItem *focusItem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InputInteractionLayer();
    bool handleKey(QKeyEvent *event, QObject *window);

    bool m_installed = false;
    ScanCodeTable m_table = ScanCodeTable::none;
};
