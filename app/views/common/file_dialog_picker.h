#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QUrl>

// The file picker's answer, whichever way it comes (accepted, rejected, or the picker gone).
class FileDialogAnswer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool accepted = false;

public slots:
    void accept()
    {
        accepted = true;
        emit answered();
    }
    void reject() { emit answered(); }

signals:
    void answered();
};

// The file picker of Qt Quick Dialogs in a view's window: one file or many, limited by name
// filters. Nothing when the view is gone, the user cancels or the picker cannot be made.
class KORVEL_APP_EXPORT FileDialogPicker {
public:
    explicit FileDialogPicker(QQuickItem *context) : m_context(context) {}
    ~FileDialogPicker();
    FileDialogPicker(const FileDialogPicker &) = delete;
    FileDialogPicker &operator=(const FileDialogPicker &) = delete;

    QCoro::Task<QList<QUrl>> pick(QStringList nameFilters, bool multiple);
    // The picker while it is open (for tests), else null.
    QObject *picker() const { return m_picker; }
    bool mounted() const { return m_context && m_context->window(); }

private:
    QPointer<QQuickItem> m_context;
    QPointer<QObject> m_picker;
};
