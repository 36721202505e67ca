import QtQuick
import Korvel

// One person in a list: avatar (picture, or the initial on their colour), presence dot, name in
// their accent colour and name font, and role badges. PersonRowItem paints the row and places
// the dot declared here, so long lists stay light.
PersonRowItem {
    StatusDotItem {
        objectName: "statusDot"
        ringed: true
        ringWidth: 2
    }
}
