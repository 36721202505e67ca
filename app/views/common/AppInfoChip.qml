import QtQuick
import Korvel

// A small pill: an optional leading icon (or view), a one-line label and an optional trailing
// view, for counts, statuses, tags, prices and filters. It may be a button (`hasTap`), shows a
// highlight on hover and keyboard focus and may carry a tooltip; mobile-class windows get
// neither highlight nor colour animation. The label is plain text. InfoChipItem colours, sizes
// and places the parts named below, makes the tooltip on the first hover and gives assistive
// technology the role and name.
InfoChipItem {
    Rectangle { objectName: "background" }

    Text {
        objectName: "glyph"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        lineHeight: 1.0
    }

    Text {
        objectName: "label"
        textFormat: Text.PlainText
        maximumLineCount: 1
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.15
    }
}
