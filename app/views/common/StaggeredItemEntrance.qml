import QtQuick
import Korvel

// Fades and lifts a freshly shown list item into place, each item a step later than the one
// before (up to the cap). Items placed in a list already scrolled away from its start, and
// every item under reduced motion, show plainly. The item's own opacity, scale and transform
// belong to the entrance; its implicit size is its first child's.
StaggeredEntranceItem {
    required staggerIndex
}
