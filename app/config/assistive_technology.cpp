#include "config/assistive_technology.h"

#include <QAccessible>

namespace {
class Observer : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool) override { AssistiveTechnology::refresh(); }
};
} // namespace

AssistiveTechnology &AssistiveTechnology::instance()
{
    static AssistiveTechnology technology;
    return technology;
}

AssistiveTechnology::AssistiveTechnology()
{
    static Observer observer;
    QAccessible::installActivationObserver(&observer);
    m_current = QAccessible::isActive();
}

bool AssistiveTechnology::active()
{
    return instance().m_current;
}

void AssistiveTechnology::setOverride(std::optional<bool> active)
{
    instance().m_override = active;
    instance().update();
}

void AssistiveTechnology::refresh()
{
    instance().update();
}

void AssistiveTechnology::update()
{
    const bool next = m_override.value_or(QAccessible::isActive());
    if (next == m_current)
        return;
    m_current = next;
    emit activeChanged(next);
}
