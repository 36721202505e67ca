#include "views/common/menu_navigation.h"

int nextFocusableEntry(const QList<bool> &focusable, int current, int step)
{
    const int count = int(focusable.size());
    if (count == 0 || step == 0)
        return -1;
    const int direction = step > 0 ? 1 : -1;
    int index = current;
    if (index < 0 || index >= count)
        index = direction > 0 ? -1 : count;
    for (int i = 0; i < count; ++i) {
        index = ((index + direction) % count + count) % count;
        if (focusable[index])
            return index;
    }
    return -1;
}
