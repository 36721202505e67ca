import QtQuick
import Korvel

// The on/off switch: shows `value`, and on a tap (or Space or Enter while focused, on windows
// at least 650 wide) asks for the other state through `toggled(value)`; the caller decides by
// passing the new value back. `enabled: false` where the caller takes no changes. On narrower
// windows it takes a 44-high touch target and no keyboard focus. AppSwitchItem paints it.
AppSwitchItem {}
