import QtQuick
import Korvel

// Placed by a composer around its editor: files pasted there (copied in the file manager, or a
// copied image staged as a file) arrive through `pasteFiles` instead of text.
Item {
    id: scope

    default property alias content: contentArea.data
    property bool acceptsPaste: true
    signal pasteFiles(var files, bool isTempFiles)

    objectName: "appRichPasteScope"
    implicitWidth: contentArea.childrenRect.width
    implicitHeight: contentArea.childrenRect.height

    RichPasteScopeBinding {
        target: scope
        enabled: scope.acceptsPaste
        onPasteFiles: function(files, isTempFiles) { scope.pasteFiles(files, isTempFiles) }
    }

    Item {
        id: contentArea
        anchors.fill: parent
    }
}
