import QtQuick
import Korvel

// The gallery scene: every page in a scrolling column, each under a strip with its name. With
// `solo` set it shows that page alone (for a picture of one page).
Rectangle {
    id: host

    // Page URLs, in order.
    property var pages: []
    // A phone-sized window: pages lay out their compact forms.
    property bool compact: false
    property int solo: -1
    // Shows a plain stand-in app screen instead of the pages: the backdrop of the open modals.
    property bool backdrop: false
    readonly property real contentHeight: column.height
    readonly property int loadedCount: d.loaded
    readonly property var failures: d.failures
    readonly property alias flickable: flick

    // The page item of an index, or null.
    function pageItem(index) {
        const section = sections.itemAt(index)
        return section ? section.page : null
    }

    function pageName(url) {
        const file = String(url).split("/").pop()
        return file.replace(/^Gallery/, "").replace(/\.qml$/, "")
    }

    color: Theme.colors.background

    QtObject {
        id: d
        property int loaded: 0
        property var failures: []
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: !host.backdrop
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width

            Repeater {
                id: sections
                model: host.pages

                Column {
                    id: section
                    readonly property Item page: loader.item
                    width: column.width
                    visible: host.solo < 0 || host.solo === index

                    Rectangle {
                        width: parent.width
                        height: host.compact ? 40 : 48
                        color: Theme.colors.backgroundSecondary
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            x: host.compact ? 16 : 32
                            text: host.pageName(modelData).toUpperCase()
                            textFormat: Text.PlainText
                            color: Theme.colors.textSecondary
                            font: KitFont.of(host.compact ? 13 : 14, 700)
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Theme.colors.dividerColor
                        }
                    }

                    Loader {
                        id: loader
                        width: section.width
                        Component.onCompleted: setSource(modelData, { compact: host.compact })
                        onStatusChanged: {
                            if (status === Loader.Ready) {
                                d.loaded++
                            } else if (status === Loader.Error) {
                                d.failures = d.failures.concat([String(modelData)])
                                d.loaded++
                            }
                        }
                    }
                }
            }
        }
    }

    // A stand-in app screen: the rail, the channel list and a conversation.
    Item {
        anchors.fill: parent
        visible: host.backdrop

        Rectangle {
            id: rail
            width: host.compact ? 0 : 72
            height: parent.height
            color: Theme.colors.railBg
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 14
                spacing: 10
                Repeater {
                    model: host.compact ? 0 : 6
                    Rectangle { width: 44; height: 44; radius: 14; color: index === 1 ? Theme.colors.primary : Theme.colors.railItemBg }
                }
            }
        }
        Rectangle {
            id: sidebar
            x: rail.width
            width: host.compact ? 0 : 248
            height: parent.height
            color: Theme.colors.sidebarBg
            Column {
                x: 16
                y: 18
                spacing: 14
                visible: !host.compact
                Text { text: "Physics 101"; textFormat: Text.PlainText; color: Theme.colors.textPrimary; font: KitFont.of(15, 700) }
                Repeater {
                    model: ["announcements", "homework-help", "lab-reports", "study-room", "off-topic"]
                    Text { text: "# " + modelData; textFormat: Text.PlainText; color: index === 1 ? Theme.colors.textPrimary : Theme.colors.textMuted; font: KitFont.of(14, index === 1 ? 600 : 500) }
                }
            }
        }
        Column {
            x: sidebar.x + sidebar.width + (host.compact ? 16 : 28)
            y: 20
            width: parent.width - x - 24
            spacing: 18
            Text { text: "# homework-help"; textFormat: Text.PlainText; color: Theme.colors.textPrimary; font: KitFont.of(16, 700) }
            Repeater {
                model: [["Aziz", "Does anyone have the notes from Tuesday's lecture?"],
                        ["Maria Karimova", "Uploaded them to the lab-reports channel, section 3."],
                        ["Lena", "Thanks! The derivation on page 4 finally makes sense."],
                        ["Timur", "Study room at 19:00 tonight, bring the problem set."],
                        ["Aziz", "I'll be there."]]
                Row {
                    spacing: 12
                    Rectangle { width: 36; height: 36; radius: 18; color: [Theme.colors.accent, Theme.colors.warm, Theme.colors.pink, Theme.colors.info][index % 4] }
                    Column {
                        spacing: 3
                        Text { text: modelData[0]; textFormat: Text.PlainText; color: Theme.colors.textPrimary; font: KitFont.of(14, 600) }
                        Text { text: modelData[1]; textFormat: Text.PlainText; color: Theme.colors.textSecondary; font: KitFont.of(14, 400)
                               width: Math.min(implicitWidth, host.width - sidebar.x - sidebar.width - 110); elide: Text.ElideRight }
                    }
                }
            }
        }
    }
}
