import QtQuick
import Korvel

// The upload progress modal's view, in a dialog card or a bottom sheet: the progress content,
// padded and scrollable. It tells the holder once built, and closes its modal when the upload
// service closes the holder (also when that happened before it was built).
FocusScope {
    id: root

    property UploadProgressHolder progress
    property string fileName: ""
    property real fileSize: 0
    property bool isBottomSheet: false
    property bool mobile: false

    readonly property real sidePadding: 20
    readonly property real topPadding: isBottomSheet ? 12 : 20
    readonly property real bottomPadding: 20

    function closeIfDone() {
        if (root.progress && root.progress.closed)
            ModalRoute.close(root, undefined)
    }

    implicitWidth: content.implicitWidth + 2 * sidePadding
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    focus: true

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: root.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: contentHeight > height
        interactive: contentHeight > height

        FileUploadProgressContent {
            id: content
            objectName: "uploadProgressContent"
            x: root.sidePadding
            y: root.topPadding
            width: parent.width - 2 * root.sidePadding
            progress: root.progress
            isBottomSheet: root.isBottomSheet
            mobile: root.mobile
            focus: true
        }
    }

    Connections {
        target: root.progress
        function onClosedChanged() { root.closeIfDone() }
    }

    Component.onCompleted: {
        if (!root.progress)
            return
        root.progress.announceDialog(root)
        // Closed before this view was built: close right after the first frame.
        if (root.progress.closed)
            Qt.callLater(root.closeIfDone)
    }
}
