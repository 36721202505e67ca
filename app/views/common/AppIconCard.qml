import QtQuick
import Korvel

// A square tile holding one icon: decorative (header, settings row, empty state) or a button
// (`hasTap`). It shows an active look, a highlight on hover and on keyboard focus, a tooltip and
// press feedback. Mobile-class windows get neither highlight nor colour animation. A `child`
// (such as a loader) is drawn in place of the icon. IconCardItem colours and places the parts.
IconCardItem {
    id: root

    property QtObject _tooltip: null

    backgroundItem: box
    glyphItem: glyph

    Accessible.role: hasTap ? Accessible.Button : Accessible.Graphic
    Accessible.name: tooltip
    Accessible.selected: isActive
    Accessible.onPressAction: activate()

    // The tooltip is made on the first hover: most cards are never hovered.
    onHoveredChanged: {
        if (hovered && tooltip !== "" && !_tooltip) {
            _tooltip = Qt.createComponent("PlainTextToolTip.qml").createObject(root, {
                text: Qt.binding(() => root.tooltip),
                visible: Qt.binding(() => root.hovered && root.tooltip !== "")
            })
        }
    }

    Rectangle { id: box }

    Text {
        id: glyph
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        lineHeight: 1.0
    }
}
