import QtQuick
import Korvel

// A small pill: an optional leading icon (or view), a one-line label and an optional trailing
// view, for counts, statuses, tags, prices and filters. It may be a button (`hasTap`), shows a
// highlight on hover and keyboard focus and may carry a tooltip; mobile-class windows get
// neither highlight nor colour animation. The label is plain text. InfoChipItem colours,
// sizes and places the parts.
InfoChipItem {
    id: root

    property QtObject _tooltip: null

    backgroundItem: box
    glyphItem: glyph
    labelItem: labelText

    Accessible.role: hasTap ? Accessible.Button : Accessible.StaticText
    Accessible.name: hasTap && tooltip !== "" ? tooltip : label
    Accessible.onPressAction: activate()

    // The tooltip is made on the first hover: most chips are never hovered. A button's own
    // name already carries it for assistive technology.
    onHoveredChanged: {
        if (hovered && tooltip !== "" && !_tooltip) {
            _tooltip = Qt.createComponent("PlainTextToolTip.qml").createObject(root, {
                text: Qt.binding(() => root.tooltip),
                visible: Qt.binding(() => root.hovered && root.tooltip !== ""),
                announced: Qt.binding(() => !root.hasTap)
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

    Text {
        id: labelText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.15
    }
}
