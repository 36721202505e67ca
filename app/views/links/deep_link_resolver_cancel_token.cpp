#include "views/links/deep_link_resolver_cancel_token.h"

#include <utility>

void DeepLinkResolverCancelToken::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    m_owner = nullptr;
    if (std::function<void()> handler = std::exchange(m_handler, {}))
        handler();
}

void DeepLinkResolverCancelToken::attach(Owner owner, std::function<void()> handler)
{
    if (m_cancelled) {
        if (handler)
            handler();
        return;
    }
    m_owner = owner;
    m_handler = std::move(handler);
}

void DeepLinkResolverCancelToken::detach(Owner owner)
{
    if (m_owner != owner)
        return;
    m_owner = nullptr;
    m_handler = {};
}
