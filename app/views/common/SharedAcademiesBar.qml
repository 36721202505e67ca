import QtQuick
import QtQuick.Layouts
import Korvel

// The academies the signed-in user shares with another person: the first three, and a toggle
// that unfolds the rest. Each academy shows once, in the order given.
Item {
    id: root

    // Academy records, or maps with id, name, iconUrl and memberCount.
    property var academies: []
    property bool mobile: false
    property bool expanded: false

    signal academyTapped(var academy)
    signal academyInfo(var academy)

    readonly property var unique: {
        const seen = {}
        const out = []
        for (const a of (academies || [])) {
            const key = String(a.id)
            if (seen[key])
                continue
            seen[key] = true
            out.push(a)
        }
        return out
    }
    readonly property var shown: expanded ? unique : unique.slice(0, 3)

    visible: unique.length > 0
    implicitWidth: 320
    implicitHeight: visible ? column.implicitHeight : 0

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            spacing: 8
            Layout.bottomMargin: 8
            Text {
                text: L10n.t.mutualAcademiesUpper
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.bold: true
                font.letterSpacing: 0.6
                color: Theme.colors.sectionLabel
                elide: Text.ElideRight
            }
            Rectangle {
                objectName: "countPill"
                implicitWidth: countText.implicitWidth + 16
                implicitHeight: countText.implicitHeight + 4
                radius: height / 2
                color: Theme.colors.infoChipBg
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: String(root.unique.length)
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.bold: true
                    color: Theme.colors.textSecondary
                }
            }
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: tiles.implicitHeight
            clip: true
            Behavior on implicitHeight {
                NumberAnimation { duration: Theme.motion.duration(250); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
            }
            Column {
                id: tiles
                width: parent.width
                spacing: 2
                Repeater {
                    model: root.shown
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        objectName: "academyTile"
                        width: tiles.width
                        implicitHeight: tileRow.implicitHeight + 12
                        radius: 12
                        color: tileHover.hovered ? Theme.colors.hoverOn(Theme.colors.surface) : "transparent"
                        HoverHandler { id: tileHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: root.academyTapped(tile.modelData) }
                        RowLayout {
                            id: tileRow
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            spacing: 12
                            Rectangle {
                                implicitWidth: 32
                                implicitHeight: 32
                                radius: 12
                                color: Theme.colors.neutralFill
                                clip: true
                                Text {
                                    objectName: "tileLetter"
                                    anchors.centerIn: parent
                                    visible: icon.status !== Image.Ready
                                    text: tile.modelData.name ? String(tile.modelData.name).charAt(0).toUpperCase() : "?"
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    font.bold: true
                                    color: Theme.colors.primaryText
                                }
                                // The one place this view loads a picture; the shared image cache goes here.
                                Image {
                                    id: icon
                                    anchors.fill: parent
                                    source: tile.modelData.iconUrl || ""
                                    visible: status === Image.Ready
                                    fillMode: Image.PreserveAspectCrop
                                    asynchronous: true
                                    sourceSize.width: 64
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: tile.modelData.name || ""
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    font.weight: 600
                                    color: Theme.colors.primaryText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                Row {
                                    visible: (tile.modelData.memberCount || 0) > 0
                                    spacing: 4
                                    AppIcon { icon: AppIcons.fromCodePoint(0xE68E); size: 11; color: Theme.colors.textMuted }
                                    Text {
                                        text: L10n.t.memberCount(tile.modelData.memberCount || 0)
                                        textFormat: Text.PlainText
                                        font.pixelSize: 11
                                        color: Theme.colors.textMuted
                                    }
                                }
                            }
                            AppIconButton {
                                objectName: "infoButton"
                                icon: AppIcons.fromCodePoint(0xE2CE)
                                iconSize: 14
                                size: root.mobile ? 44 : 26
                                tooltip: L10n.t.viewAcademyInfo
                                onPressed: root.academyInfo(tile.modelData)
                            }
                            AppIcon { icon: AppIcons.fromCodePoint(0xE13A); size: 16; color: Theme.colors.textMuted }
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "toggle"
            visible: root.unique.length > 3
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            implicitWidth: toggleRow.implicitWidth + 16
            implicitHeight: Math.max(root.mobile ? 44 : 32, toggleRow.implicitHeight + 12)
            radius: 12
            color: toggleHover.hovered ? Theme.colors.hoverOn(Theme.colors.surface) : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: toggleText.text
            HoverHandler { id: toggleHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: root.expanded = !root.expanded }
            Row {
                id: toggleRow
                anchors.centerIn: parent
                spacing: 4
                Text {
                    id: toggleText
                    objectName: "toggleText"
                    text: root.expanded ? L10n.t.showLess : L10n.t.viewAllSharedAcademies(root.unique.length)
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: 600
                    color: Theme.colors.textSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
                AppIcon {
                    objectName: "chevron"
                    icon: AppIcons.fromCodePoint(0xE136)
                    size: 16
                    color: Theme.colors.textSecondary
                    rotation: root.expanded ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: Theme.motion.duration(150) } }
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
