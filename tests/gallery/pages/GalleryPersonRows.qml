import QtQuick
import Korvel

// People rows as member lists show them: initials and a picture, each presence, accent names in
// several name fonts, badge rows with and without a "+N" pill, and the same rows on a light
// surface.
Item {
    id: page

    property bool compact: false
    readonly property var c: Theme.colors
    readonly property var people: [
        { name: "Zarina Karimova", status: "online", accent: "#2563eb", font: "", picture: false, roles: 2 },
        { name: "Bekzod", status: "idle", accent: "#e11d48", font: "lobster", picture: true, roles: 5 },
        { name: "Mira Alexandrovna Petrova-Sokolova", status: "dnd", accent: "#16a34a", font: "playfair", picture: false, roles: 1 },
        { name: "<b>not bold</b>", status: "offline", accent: "transparent", font: "", picture: false, roles: 0 },
        { name: "Timur", status: "invisible", accent: "#f59e0b", font: "comfortaa", picture: false, roles: 3 }
    ]
    readonly property var roleList: [
        { name: "Mentor", showBadge: true, color: "#2563eb" }, { name: "Helper", showBadge: true, color: "#16a34a" },
        { name: "Tutor", showBadge: true, color: "#e11d48" }, { name: "Author", showBadge: true }, { name: "Scout", showBadge: true }
    ]

    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        x: 24
        y: 24
        width: Math.min(page.width - 48, 420)
        spacing: 16

        Repeater {
            model: [page.c.surface, Theme.paletteOf("sageLight").surface]
            Rectangle {
                id: panel
                required property color modelData
                width: column.width
                height: rows.implicitHeight
                radius: 12
                color: modelData
                Column {
                    id: rows
                    width: parent.width
                    Repeater {
                        model: page.people
                        PersonRow {
                            required property var modelData
                            width: rows.width
                            height: 56
                            name: modelData.name
                            showStatus: true
                            status: modelData.status
                            accentColor: modelData.accent
                            nameFont: modelData.font
                            surfaceColor: panel.modelData
                            avatarUrl: modelData.picture ? Qt.resolvedUrl("data/cropper_still.png") : ""
                            roles: page.roleList.slice(0, modelData.roles)
                        }
                    }
                }
            }
        }
    }
}
