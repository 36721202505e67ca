#include "views/home/main_window_composer_owner.h"

#include "views/home/main_window_controller.h"

QObject *MainWindowComposerOwner::window() const
{
    return m_window;
}

void MainWindowComposerOwner::setWindow(QObject *window)
{
    MainWindowController *controller = qobject_cast<MainWindowController *>(window);
    if (m_window == controller)
        return;
    m_window = controller;
    emit changed();
}

QCoro::Task<bool> MainWindowComposerOwner::sendText(QString text)
{
    QPointer<MainWindowController> window = m_window;
    if (!window)
        co_return false;
    if (m_direct)
        co_return co_await window->sendDmMessageTask(text);
    co_return co_await window->sendMessageTask(text);
}

QCoro::Task<bool> MainWindowComposerOwner::sendGif(QVariant gif)
{
    QPointer<MainWindowController> window = m_window;
    if (!window)
        co_return false;
    const bool direct = m_direct;
    co_return co_await window->sendGifFromComposer(gif, direct);
}

QCoro::Task<bool> MainWindowComposerOwner::sendSticker(QVariant sticker)
{
    QPointer<MainWindowController> window = m_window;
    if (!window)
        co_return false;
    // A sticker is sent as its code; a record carries it under "code".
    const QVariantMap map = sticker.toMap();
    const QString code = map.isEmpty() ? sticker.toString() : map.value(QStringLiteral("code")).toString();
    if (m_direct)
        co_return co_await window->sendDmStickerTask(code);
    co_return co_await window->sendStickerTask(code);
}

void MainWindowComposerOwner::typing()
{
    if (!m_window)
        return;
    if (m_direct)
        m_window->sendDmTyping(m_targetId);
    else
        m_window->sendTyping(m_targetId);
}

void MainWindowComposerOwner::draftChanged(const QString &text)
{
    if (m_window)
        m_window->setDraft(m_key, text);
}

void MainWindowComposerOwner::cancelReply()
{
    if (m_window)
        m_window->cancelReply();
}

QCoro::Task<void> MainWindowComposerOwner::stageFiles(QStringList files, bool isTempFiles)
{
    QPointer<MainWindowController> window = m_window;
    if (!window || !m_canStageFiles)
        co_return;
    const QString key = m_key;
    co_await window->stageLocalFilesTask(key, files, isTempFiles);
}
