import QtQuick
import Korvel

// A settings row built around an AppSwitch: an optional `leading` view, the `title` with an
// optional `subtitle` under it, and the switch at the end. A tap anywhere on the row (or Space
// or Enter while it has the focus) asks for the other state through `toggled(value)`; the
// caller passes the new `value` back. `enabled: false` where the caller takes no changes.
// AppSwitchTileItem colours and places the parts below; texts are shown as plain text.
AppSwitchTileItem {
    id: tile
    Rectangle { objectName: "background"; antialiasing: true }
    Text { objectName: "title"; textFormat: Text.PlainText; wrapMode: Text.Wrap }
    Text { objectName: "subtitle"; textFormat: Text.PlainText; wrapMode: Text.Wrap }
    // Bound here so that the switch is built with the row's value, not animated to it.
    AppSwitch { objectName: "switch"; value: tile.value; activeColor: tile.activeColor }
}
