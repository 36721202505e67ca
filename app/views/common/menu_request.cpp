#include "views/common/menu_request.h"

#include <QJSValue>

void MenuRequest::choose(const QVariant &value)
{
    // A value straight from JavaScript arrives wrapped; callers get the plain variant.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        finish(value.value<QJSValue>().toVariant());
    else
        finish(value);
}

void MenuRequest::dismiss() { finish(std::nullopt); }

void MenuRequest::finish(std::optional<QVariant> result)
{
    if (m_done)
        return;
    m_done = true;
    m_result = std::move(result);
    emit finished();
}
