import QtQuick
import Korvel

// The bar above the composer while a reply is being written: whom the reply goes to, a line of
// the replied message, and a button that cancels the reply.
Rectangle {
    id: root

    property var replyTarget: null
    property string replyName: ""
    property var cancelAction: null

    objectName: "composerReplyBar"
    visible: replyTarget !== null && replyTarget !== undefined
    implicitHeight: visible ? 36 : 0
    radius: 10
    color: Theme.colors.surfaceSunken

    AppIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        icon: AppIcons.fromCodePoint(0xE024)
        size: 14
        color: Theme.colors.textMuted
    }
    AccentNameText {
        id: label
        objectName: "replyBarText"
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: cancel.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 13
        fallbackColor: Theme.colors.textSecondary
        templateText: root.visible ? L10n.t.replyingTo("\uE000", root.replyTarget.content || "") : ""
        entries: [{ name: root.replyName !== "" ? root.replyName : L10n.t.someone }]
    }
    AppIconButton {
        id: cancel
        objectName: "cancelReplyButton"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        size: 24
        iconSize: 13
        icon: AppIcons.fromCodePoint(0xE4F6)
        tooltip: L10n.t.cancel
        onPressed: if (typeof root.cancelAction === "function") root.cancelAction()
    }
}
