import QtQuick
import Korvel

// A square tile holding one icon: decorative (header, settings row, empty state) or a button
// (`hasTap`). It shows an active look, a highlight on hover and on keyboard focus, a tooltip and
// press feedback. Mobile-class windows get neither highlight nor colour animation. A `child`
// (such as a loader) is drawn in place of the icon. IconCardItem colours and places the parts
// named below, makes the tooltip on the first hover and gives assistive technology the role
// and name.
IconCardItem {
    Rectangle { objectName: "background" }

    Text {
        objectName: "glyph"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        lineHeight: 1.0
    }
}
