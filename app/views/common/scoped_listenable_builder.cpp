#include "views/common/scoped_listenable_builder.h"

#include <QJSValue>
#include <QMetaMethod>

struct ScopedListenableBuilder::JsSelect {
    QJSValue function;
};

ScopedListenableBuilder::ScopedListenableBuilder(QObject *parent) : QObject(parent) {}

void ScopedListenableBuilder::setSource(QObject *source)
{
    if (source == m_source)
        return;
    m_source = source;
    connectSource();
    // New inputs derive again without a separate rebuild request of their own.
    rederive();
    emit sourceChanged();
}

void ScopedListenableBuilder::setSignalName(const QString &name)
{
    if (name == m_signalName)
        return;
    m_signalName = name;
    connectSource();
    emit sourceChanged();
}

QJSValue ScopedListenableBuilder::select() const
{
    return m_js ? m_js->function : QJSValue();
}

void ScopedListenableBuilder::setSelect(const QJSValue &select)
{
    m_js = std::make_shared<JsSelect>(JsSelect{select});
    std::weak_ptr<JsSelect> weak = m_js;
    m_selector = [weak]() -> QVariant {
        const auto js = weak.lock();
        if (!js || !js->function.isCallable())
            return {};
        return js->function.call().toVariant();
    };
    rederive();
    emit selectChanged();
}

void ScopedListenableBuilder::setSelector(std::function<QVariant()> selector)
{
    m_js.reset();
    m_selector = std::move(selector);
    rederive();
    emit selectChanged();
}

void ScopedListenableBuilder::connectSource()
{
    disconnect(m_connection);
    m_connection = {};
    if (!m_source)
        return;
    const QMetaObject *meta = m_source->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && QString::fromLatin1(method.name()) == m_signalName) {
            const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("onChanged()"));
            m_connection = connect(m_source, method, this, slot);
            return;
        }
    }
}

QVariant ScopedListenableBuilder::derive() const
{
    return m_selector ? m_selector() : QVariant();
}

void ScopedListenableBuilder::rederive()
{
    const QVariant next = derive();
    if (next == m_value && next.isValid() == m_value.isValid())
        return;
    m_value = next;
    ++m_rebuilds;
    emit valueChanged();
}

void ScopedListenableBuilder::onChanged()
{
    // A notification after the scope's source was replaced, or the scope is gone, does nothing:
    // the connection is cut on both.
    if (!m_source)
        return;
    rederive();
}
