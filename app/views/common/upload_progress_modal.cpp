#include "views/common/upload_progress_modal.h"

#include "views/common/file_upload_progress_dialog.h"
#include "views/common/upload_progress_holder.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQuickWindow>

QQuickWindow *UploadProgressModal::activeWindow()
{
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isVisible())
            return quick;
    }
    return nullptr;
}

void UploadProgressModal::show(const QString &fileName, qint64 fileSize, std::function<void()> cancel)
{
    close();
    QQuickWindow *window = activeWindow();
    if (!window) {
        qDebug() << "[UploadProgressModal] no window to show the upload's progress over";
        return;
    }
    auto *holder = new UploadProgressHolder();
    m_holder = holder;
    // The modal closes when the holder does; the holder goes once its modal has.
    QCoro::Task<> shown = FileUploadProgressDialog::show(window, fileName, fileSize, std::move(cancel), {}, holder);
    QCoro::connect(std::move(shown), holder, [holder] { holder->deleteLater(); });
}

void UploadProgressModal::publish(const UploadProgressState &state)
{
    if (m_holder)
        m_holder->setState(state);
}

void UploadProgressModal::close()
{
    if (m_holder)
        m_holder->close();
    m_holder = nullptr;
}
