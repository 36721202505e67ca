#include "views/input/rich_paste_scope_binding.h"

#include "views/input/file_drop_zone_binding.h"

namespace {

QList<RichPasteScopeBinding *> &registeredScopes()
{
    static QList<RichPasteScopeBinding *> scopes;
    return scopes;
}

} // namespace

RichPasteScopeBinding::RichPasteScopeBinding(QObject *parent) : QObject(parent)
{
    registeredScopes().append(this);
}

RichPasteScopeBinding::~RichPasteScopeBinding()
{
    registeredScopes().removeAll(this);
}

void RichPasteScopeBinding::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    m_target = target;
    emit targetChanged();
}

void RichPasteScopeBinding::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

bool RichPasteScopeBinding::isMounted() const
{
    return m_target && m_target->window() && m_target->isVisible();
}

bool RichPasteScopeBinding::isEligible() const
{
    return isMounted() && m_enabled && !FileDropZoneBinding::isCoveredByModal(m_target);
}

void RichPasteScopeBinding::deliver(const QStringList &files, bool isTempFiles)
{
    if (m_enabled)
        emit pasteFiles(files, isTempFiles);
}

QList<RichPasteScopeBinding *> RichPasteScopeBinding::scopes()
{
    return registeredScopes();
}

RichPasteScopeBinding *RichPasteScopeBinding::activeTopScope()
{
    const QList<RichPasteScopeBinding *> &scopes = registeredScopes();
    for (auto it = scopes.crbegin(); it != scopes.crend(); ++it) {
        if ((*it)->isEligible())
            return *it;
    }
    return nullptr;
}

RichPasteScopeBinding *RichPasteScopeBinding::ancestorScope(const QQuickItem *item)
{
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        for (RichPasteScopeBinding *scope : registeredScopes()) {
            if (scope->m_target == p)
                return scope->isMounted() && scope->m_enabled ? scope : nullptr;
        }
    }
    return nullptr;
}
