#include "views/chat/script_message_input_owner.h"

#include "utils/deferred.h"

#include <QJSEngine>
#include <QPointer>

namespace {

// Receives a promise's outcome; lives until the promise settles or its engine goes.
class ComposerPromiseSettler : public QObject {
    Q_OBJECT
public:
    explicit ComposerPromiseSettler(Deferred<bool> done) : m_done(std::move(done)) {}
    Q_INVOKABLE void fulfilled(const QJSValue &value)
    {
        m_done.resolve(value.isBool() && value.toBool());
        deleteLater();
    }
    Q_INVOKABLE void rejected(const QJSValue &)
    {
        m_done.resolve(false);
        deleteLater();
    }

private:
    Deferred<bool> m_done;
};

} // namespace

QJSValue ScriptMessageInputOwner::toScript(const QVariant &value) const
{
    QJSEngine *engine = qjsEngine(this);
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>();
    return engine ? engine->toScriptValue(value) : QJSValue(value.toString());
}

QCoro::Task<bool> ScriptMessageInputOwner::answer(QJSValue function, QJSValueList arguments)
{
    if (!function.isCallable())
        co_return false;
    const QJSValue result = function.call(arguments);
    if (result.isBool())
        co_return result.toBool();
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !result.isObject() || !result.property(QStringLiteral("then")).isCallable())
        co_return false;
    Deferred<bool> done;
    auto *settler = new ComposerPromiseSettler(done);
    QJSEngine::setObjectOwnership(settler, QJSEngine::CppOwnership);
    QObject::connect(engine, &QObject::destroyed, settler, [done] { done.resolve(false); });
    const QJSValue handle = engine->newQObject(settler);
    result.property(QStringLiteral("then"))
        .callWithInstance(result, {handle.property(QStringLiteral("fulfilled")), handle.property(QStringLiteral("rejected"))});
    co_return co_await done;
}

QCoro::Task<bool> ScriptMessageInputOwner::sendText(QString text)
{
    return answer(m_send, {QJSValue(text)});
}

QCoro::Task<bool> ScriptMessageInputOwner::sendGif(QVariant gif)
{
    return answer(m_sendGif, {toScript(gif)});
}

QCoro::Task<bool> ScriptMessageInputOwner::sendSticker(QVariant sticker)
{
    return answer(m_sendSticker, {toScript(sticker)});
}

void ScriptMessageInputOwner::typing()
{
    if (m_typing.isCallable())
        m_typing.call();
}

void ScriptMessageInputOwner::draftChanged(const QString &text)
{
    if (m_draft.isCallable())
        m_draft.call({QJSValue(text)});
}

void ScriptMessageInputOwner::cancelReply()
{
    if (m_cancelReply.isCallable())
        m_cancelReply.call();
}

QCoro::Task<void> ScriptMessageInputOwner::stageFiles(QStringList files, bool isTempFiles)
{
    Q_UNUSED(isTempFiles)
    if (m_stageFiles.isCallable())
        m_stageFiles.call({toScript(files)});
    co_return;
}

#include "script_message_input_owner.moc"
