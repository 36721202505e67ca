#include "views/common/modal_route.h"

#include <QQuickItem>

namespace {
bool callRoute(QQuickItem *route, const char *method, const QVariant *argument)
{
    if (!route)
        return false;
    QVariant answer;
    const bool called = argument
        ? QMetaObject::invokeMethod(route, method, Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, *argument))
        : QMetaObject::invokeMethod(route, method, Q_RETURN_ARG(QVariant, answer));
    return called && answer.toBool();
}
} // namespace

QQuickItem *ModalRoute::of(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        if (i->property("isAppModalRoute").toBool())
            return i;
    }
    return nullptr;
}

bool ModalRoute::close(QQuickItem *item, const QVariant &result)
{
    return callRoute(of(item), "closeWith", &result);
}

bool ModalRoute::maybeDismiss(QQuickItem *item)
{
    return callRoute(of(item), "maybeDismiss", nullptr);
}

int ModalRoute::transformOriginFor(int alignment)
{
    const int h = alignment & Qt::AlignHorizontal_Mask;
    const int v = alignment & Qt::AlignVertical_Mask;
    const int column = (h & (Qt::AlignLeft | Qt::AlignLeading)) ? 0 : (h & (Qt::AlignRight | Qt::AlignTrailing)) ? 2 : 1;
    const int row = (v & Qt::AlignTop) ? 0 : (v & Qt::AlignBottom) ? 2 : 1;
    static_assert(QQuickItem::TopLeft == 0 && QQuickItem::Center == 4 && QQuickItem::BottomRight == 8);
    return row * 3 + column;
}

bool ModalRoute::dragDismisses(double offset, double sheetHeight, double velocity)
{
    return velocity > 700 || (offset > 0 && offset > sheetHeight / 2);
}

void ModalRoute::orderFocus(QQuickItem *first, QQuickItem *second)
{
    if (first && second && first != second && first->parentItem() == second->parentItem())
        first->stackBefore(second);
}
