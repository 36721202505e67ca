import QtQuick
import Korvel

// The bar at the left edge of a sidebar row (mode Tile), a conversation row (Tall) or a rail
// cell (Rail) that shows whether the row is selected, hovered or has unread content; Mini is a
// still bar. The row keeps the flags (isSelected, isHovered, hasUnread, isPressed); the pill
// takes no input and is not read by assistive technology. AppSelectionPillItem places and
// colours the part below.
AppSelectionPillItem {
    Rectangle { objectName: "pill"; visible: false; antialiasing: true }
}
