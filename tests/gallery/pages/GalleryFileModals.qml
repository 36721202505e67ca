import QtQuick
import Korvel

// The modal views of the file flows as their dialog cards show them: the upload progress with
// its frame padding, the risky-file question, and the video conversion notice.
Item {
    id: page

    property bool compact: false
    readonly property var c: Theme.colors

    implicitHeight: column.implicitHeight + 48

    UploadProgressHolder { id: batch; fallbackName: "week-3-notes.docx"; fallbackSize: 830000 }
    Component.onCompleted: batch.update(415000, 830000, 1, 2, false, 0)

    Column {
        id: column
        x: 24
        y: 24
        width: Math.min(page.width - 48, 440)
        spacing: 16

        Rectangle {
            width: Math.min(column.width, 420)
            height: upload.implicitHeight
            radius: 16
            color: page.c.surface
            FileUploadProgressDialog { id: upload; width: parent.width; height: implicitHeight; progress: batch; mobile: page.compact }
        }
        Rectangle {
            width: column.width
            height: question.implicitHeight
            radius: 16
            color: page.c.surface
            FileSecurityWarningDialog { id: question; width: parent.width; height: implicitHeight; fileName: "grades.xlsm"; mobile: page.compact }
        }
        Rectangle {
            width: converting.implicitWidth
            height: converting.implicitHeight
            radius: 16
            color: page.c.surface
            VideoConversionProgress { id: converting }
        }
    }
}
