import QtQuick
import Korvel

// "Powered by" with the Demra mark and name; Uzbek puts the verb last. The row shrinks to fit a
// narrow parent, never grows.
Item {
    id: root

    property real markSize: SignInRules.poweredByMarkSize(textScale)
    property real textScale: 1.0
    property real fontSize: 12.5
    readonly property bool trailing: SignInRules.isPoweredByTrailing(L10n.language)
    readonly property real fit: row.implicitWidth > 0 && width > 0 ? Math.min(1, width / row.implicitWidth) : 1

    objectName: "poweredByFooter"
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        objectName: "poweredByRow"
        anchors.centerIn: parent
        spacing: 6
        scale: root.fit
        layoutDirection: Qt.LeftToRight

        Text {
            id: message
            objectName: "poweredByMessage"
            text: L10n.t.poweredBy
            textFormat: Text.PlainText
            font: KitFonts.interface(root.fontSize, Font.Normal)
            color: Theme.colors.textSecondary
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.trailing
        }
        TintedMark {
            objectName: "poweredByMark"
            width: root.markSize
            height: root.markSize
            source: "qrc:/korvel/icons/demra.svg"
            color: Theme.colors.textPrimary
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "poweredByName"
            text: "Demra"
            textFormat: Text.PlainText
            font: KitFonts.interface(root.fontSize, Font.DemiBold)
            color: Theme.colors.textPrimary
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "poweredByMessageTrailing"
            text: L10n.t.poweredBy
            textFormat: Text.PlainText
            font: message.font
            color: Theme.colors.textSecondary
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailing
        }
    }
}
