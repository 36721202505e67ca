import QtQuick
import QtQuick.Layouts
import Korvel

// The question before a risky downloaded file opens: its name and type, why it may be risky,
// and Cancel or Open anyway (side by side from 280 px, else stacked with Open anyway on top).
// `answered(true)` opens the file; Cancel and Escape answer false.
FocusScope {
    id: root

    property string fileName: ""
    property bool isBottomSheet: false
    property bool mobile: false

    signal answered(bool open)

    readonly property string extension: FileSecurityWarningRules.extensionOf(fileName)
    readonly property color warning: Theme.colors.warning
    readonly property color warningTint: Theme.colors.tintedSurface(warning, Theme.colors.surface)
    readonly property bool sideBySide: FileSecurityWarningRules.buttonsSideBySide(width)

    implicitWidth: 392
    implicitHeight: column.implicitHeight
    focus: true
    Keys.onEscapePressed: (event) => { event.accepted = true; if (!root.isBottomSheet) root.answered(false) }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            spacing: 12
            Rectangle {
                implicitWidth: 48
                implicitHeight: 48
                radius: 24
                color: root.warningTint
                AppIcon {
                    anchors.centerIn: parent
                    icon: AppIcons.fromCodePoint(0xE412)
                    size: 26
                    color: Theme.colors.readableOn(root.warning, root.warningTint)
                }
            }
            ColumnLayout {
                spacing: 2
                Text {
                    objectName: "title"
                    text: L10n.t.fileSecurityWarningTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.bold: true
                    color: Theme.colors.primaryText
                }
                Text {
                    text: L10n.t.potentiallyHarmfulFile
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: 600
                    color: Theme.colors.warningText
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 16
            implicitHeight: fileRow.implicitHeight + 16
            radius: 12
            color: Theme.colors.backgroundSecondary
            RowLayout {
                id: fileRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                Text {
                    objectName: "fileName"
                    Layout.fillWidth: true
                    text: root.fileName
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: 600
                    color: Theme.colors.primaryText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                }
                Rectangle {
                    objectName: "extensionPill"
                    visible: root.extension !== ""
                    readonly property color tint: Theme.colors.tintedSurface(root.warning, Theme.colors.backgroundSecondary)
                    implicitWidth: extText.implicitWidth + 16
                    implicitHeight: extText.implicitHeight + 4
                    radius: height / 2
                    color: tint
                    Text {
                        id: extText
                        anchors.centerIn: parent
                        text: root.extension.toUpperCase()
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: 800
                        font.letterSpacing: 0.5
                        color: Theme.colors.readableOn(root.warning, parent.tint)
                    }
                }
            }
        }

        Text {
            objectName: "description"
            Layout.fillWidth: true
            Layout.topMargin: 12
            text: FileSecurityWarningRules.description(root.fileName)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            lineHeight: 1.45
            color: Theme.colors.textMuted
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 12
            implicitHeight: notice.implicitHeight + 24
            radius: 12
            color: root.warningTint
            RowLayout {
                id: notice
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    icon: AppIcons.fromCodePoint(0xE40A)
                    size: 16
                    color: Theme.colors.readableOn(root.warning, root.warningTint)
                }
                Text {
                    Layout.fillWidth: true
                    text: L10n.t.fileSecurityTrustNotice
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    font.weight: 500
                    lineHeight: 1.4
                    color: Theme.colors.readableOn(root.warning, root.warningTint)
                }
            }
        }

        GridLayout {
            objectName: "buttons"
            Layout.fillWidth: true
            Layout.topMargin: 20
            columns: root.sideBySide ? 2 : 1
            columnSpacing: 12
            rowSpacing: 8
            layoutDirection: Qt.LeftToRight

            SecurityButton {
                id: cancelButton
                objectName: "cancelButton"
                Layout.row: root.sideBySide ? 0 : 1
                Layout.column: 0
                label: L10n.t.cancel
                fill: Theme.colors.backgroundTertiary
                ink: Theme.colors.primaryText
                focus: !root.isBottomSheet && !root.mobile
                onActivated: root.answered(false)
            }
            SecurityButton {
                objectName: "openButton"
                Layout.row: 0
                Layout.column: root.sideBySide ? 1 : 0
                label: L10n.t.openAnyway
                glyph: 0xE300
                bold: true
                fill: root.warning
                ink: Theme.colors.foregroundOn(root.warning)
                onActivated: root.answered(true)
            }
        }
    }

    component SecurityButton: Rectangle {
        id: button
        property string label
        property int glyph: 0
        property bool bold: false
        property color fill
        property color ink
        signal activated()
        Layout.fillWidth: true
        implicitHeight: Math.max(root.mobile ? 44 : 40, row.implicitHeight + 24)
        radius: 12
        color: fill
        border.width: activeFocus ? 2 : 0
        border.color: Theme.colors.primary
        scale: tap.pressed ? 0.94 : 1
        Behavior on scale { NumberAnimation { duration: Theme.motion.duration(tap.pressed ? 80 : 250) } }
        Accessible.role: Accessible.Button
        Accessible.name: label
        Keys.onReturnPressed: activated()
        Keys.onSpacePressed: activated()
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            AppIcon {
                visible: button.glyph !== 0
                icon: button.glyph !== 0 ? AppIcons.fromCodePoint(button.glyph) : undefined
                size: 16
                color: button.ink
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: button.label
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: button.bold ? 700 : 600
                color: button.ink
            }
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: button.activated()
        }
    }
}
