import QtQuick
import Korvel

// The risky-file question's view, in a dialog card or a bottom sheet: the warning content,
// padded and scrollable; an answer closes the modal with it.
FocusScope {
    id: root

    property string fileName: ""
    property bool isBottomSheet: false
    property bool mobile: false

    readonly property real leftPadding: isBottomSheet ? 20 : (mobile ? 16 : 24)
    readonly property real topPadding: isBottomSheet ? 8 : (mobile ? 16 : 24)
    readonly property real bottomPadding: isBottomSheet ? 24 : (mobile ? 16 : 24)

    implicitWidth: content.implicitWidth + 2 * leftPadding
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    focus: true

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: root.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: contentHeight > height
        interactive: contentHeight > height

        FileSecurityWarningContent {
            id: content
            objectName: "securityWarningContent"
            x: root.leftPadding
            y: root.topPadding
            width: parent.width - 2 * root.leftPadding
            fileName: root.fileName
            isBottomSheet: root.isBottomSheet
            mobile: root.mobile
            focus: true
            onAnswered: (open) => ModalRoute.close(root, open)
        }
    }
}
