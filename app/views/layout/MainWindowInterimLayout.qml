import QtQuick
import QtQuick.Controls.Basic
import Korvel

// The main window's navigation until the academy rail, the channel sidebar and the phone
// explorer replace it: one plain column with the academies, the open academy's channels by
// category and a direct-messages entry, beside the channel pane. Every choice goes to the
// controller. On a phone-sized space the column and the pane take turns. "Readouts" shows the
// given `readoutsComponent` in the pane's place.
Item {
    id: layout

    property var controller: null
    property Component readoutsComponent: null
    // The right-hand side: "pane" (the channel pane or direct messages) or "readouts".
    property string shownSide: "pane"
    // Phones show one side at a time.
    property bool mobileDetailOpen: false

    readonly property var academies: controller && controller.academyProvider ? controller.academyProvider : null
    readonly property var channels: controller && controller.channelProvider ? controller.channelProvider : null
    readonly property bool dmMode: controller ? controller.isDmMode === true : false
    readonly property int sizeClass: builder.screenSize

    function call(name) {
        if (!layout.controller || typeof layout.controller[name] !== "function")
            return undefined
        return layout.controller[name].apply(layout.controller, Array.prototype.slice.call(arguments, 1))
    }
    function openAcademy(academy) {
        layout.shownSide = "pane"
        call("onAcademySelected", academy, false, "")
    }
    function openChannel(row) {
        layout.shownSide = "pane"
        layout.mobileDetailOpen = true
        call("onChannelSelected", { id: row.rowId, name: row.name, type: row.channelType, categoryId: row.categoryId,
                                    academyId: layout.channels ? layout.channels.selectedAcademyId : "" })
    }
    function openDms() {
        layout.shownSide = "pane"
        layout.mobileDetailOpen = true
        call("selectDm", "-1")
    }
    function openReadouts() {
        layout.shownSide = "readouts"
        layout.mobileDetailOpen = true
    }

    objectName: "mainWindowInterimLayout"

    // One row of the column: an icon and a name; a click or Enter/Space activates it.
    component InterimNavEntry: Rectangle {
        id: entry
        property int iconCode: 0xE2A2
        property string label: ""
        property bool selected: false
        property bool small: false
        property real indent: 0
        signal activated()

        implicitHeight: small ? 28 : 34
        height: implicitHeight
        color: selected ? Theme.colors.navItemActiveBg : entryHover.hovered || activeFocus ? Theme.colors.rowHoverBg : "transparent"
        radius: 8
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Keys.onReturnPressed: entry.activated()
        Keys.onSpacePressed: entry.activated()

        HoverHandler { id: entryHover }
        TapHandler { onTapped: entry.activated() }
        AppIcon {
            id: entryIcon
            x: 12 + entry.indent
            anchors.verticalCenter: parent.verticalCenter
            icon: AppIcons.fromCodePoint(entry.iconCode)
            size: entry.small ? 12 : 16
            color: entry.selected ? Theme.colors.navItemActiveText : Theme.colors.iconMuted
        }
        Text {
            anchors.left: entryIcon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: entry.label
            color: entry.selected ? Theme.colors.navItemActiveText : entry.small ? Theme.colors.sectionLabel : Theme.colors.navItemText
            font: KitFont.of(entry.small ? 11.5 : 14, entry.small || entry.selected ? 700 : 500)
        }
    }
    component InterimSectionLabel: Text {
        x: 16
        topPadding: 14
        bottomPadding: 4
        textFormat: Text.PlainText
        color: Theme.colors.sectionLabel
        font: KitFont.of(11.5, 700)
    }

    ResponsiveBuilder {
        id: builder
        anchors.fill: parent
        builder: function(size) { return size === ScreenSize.Mobile ? mobileComponent : wideComponent }
    }

    Component {
        id: wideComponent
        Row {
            Loader {
                width: 264
                height: parent.height
                sourceComponent: navigationComponent
            }
            Rectangle { width: 1; height: parent.height; color: Theme.colors.border }
            Loader {
                width: parent.width - 265
                height: parent.height
                sourceComponent: detailComponent
            }
        }
    }
    Component {
        id: mobileComponent
        Item {
            Loader {
                anchors.fill: parent
                sourceComponent: layout.mobileDetailOpen ? mobileDetailComponent : navigationComponent
            }
        }
    }
    Component {
        id: mobileDetailComponent
        Column {
            Rectangle {
                width: parent.width
                height: 44
                color: Theme.colors.headerBg
                AppIconButton {
                    objectName: "interimBackButton"
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.back
                    tooltip: L10n.t.close
                    onPressed: layout.mobileDetailOpen = false
                }
            }
            Loader {
                width: parent.width
                height: parent.height - 44
                sourceComponent: detailComponent
            }
        }
    }

    Component {
        id: detailComponent
        Item {
            ChannelContentPane {
                anchors.fill: parent
                visible: layout.shownSide === "pane" && !layout.dmMode
                controller: layout.controller
                embedded: layout.sizeClass === ScreenSize.Mobile
            }
            // Direct messages get their pane in a later step; until then their readout shows.
            Flickable {
                objectName: "interimDmSide"
                anchors.fill: parent
                anchors.margins: 16
                visible: layout.shownSide === "pane" && layout.dmMode
                contentHeight: dmReadout.height
                clip: true
                DmReadout { id: dmReadout; width: parent.width }
            }
            Flickable {
                objectName: "interimReadouts"
                anchors.fill: parent
                anchors.margins: 16
                visible: layout.shownSide === "readouts"
                contentHeight: readoutsLoader.height
                clip: true
                ScrollBar.vertical: ScrollBar {}
                Loader {
                    id: readoutsLoader
                    width: parent.width
                    active: layout.shownSide === "readouts"
                    sourceComponent: layout.readoutsComponent
                }
            }
        }
    }

    Component {
        id: navigationComponent
        Rectangle {
            objectName: "interimNavigation"
            color: Theme.colors.sidebarBg

            Flickable {
                anchors.fill: parent
                contentHeight: navColumn.height + 16
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: navColumn
                    y: 8
                    width: parent.width
                    spacing: 2

                    InterimNavEntry {
                        objectName: "interimDmEntry"
                        width: parent.width
                        iconCode: 0xE17C
                        label: L10n.t.directMessages
                        selected: layout.dmMode && layout.shownSide === "pane"
                        onActivated: layout.openDms()
                    }
                    InterimNavEntry {
                        objectName: "interimReadoutsEntry"
                        visible: layout.readoutsComponent !== null
                        width: parent.width
                        iconCode: 0xE2F0
                        label: L10n.t.readoutsEntry
                        selected: layout.shownSide === "readouts"
                        onActivated: layout.openReadouts()
                    }

                    InterimSectionLabel { text: L10n.t.academiesHeading }
                    Text {
                        objectName: "interimNoAcademies"
                        visible: academyRepeater.count === 0 && layout.academies !== null && layout.academies.hasLoaded
                        x: 16
                        textFormat: Text.PlainText
                        text: L10n.t.noAcademiesYet
                        color: Theme.colors.textMuted
                        font: KitFont.of(13, 400)
                    }
                    Repeater {
                        id: academyRepeater
                        model: layout.academies ? layout.academies.academies : null
                        InterimNavEntry {
                            id: academyRow
                            required property string academyId
                            required property string name
                            required property bool isSelected
                            required property var academy
                            objectName: "interimAcademy_" + academyId
                            width: navColumn.width
                            iconCode: 0xE62C
                            label: academyRow.name
                            selected: academyRow.isSelected && !layout.dmMode
                            onActivated: layout.openAcademy(academyRow.academy)
                        }
                    }

                    InterimSectionLabel {
                        visible: !layout.dmMode && channelRepeater.count > 0
                        text: layout.academies ? layout.academies.selectedAcademyName.toUpperCase() : ""
                    }
                    Repeater {
                        id: channelRepeater
                        model: !layout.dmMode && layout.channels ? layout.channels.tree : null
                        Loader {
                            id: treeRow
                            required property string kind
                            required property string rowId
                            required property string name
                            required property string channelType
                            required property string categoryId
                            required property bool isCollapsed
                            required property bool isSelected
                            width: navColumn.width
                            sourceComponent: treeRow.kind === "category" ? categoryRow : channelRow

                            Component {
                                id: categoryRow
                                InterimNavEntry {
                                    objectName: "interimCategory_" + treeRow.rowId
                                    iconCode: treeRow.isCollapsed ? 0xE13A : 0xE136
                                    label: treeRow.name.toUpperCase()
                                    small: true
                                    onActivated: if (layout.channels) layout.channels.toggleCategoryCollapsed(treeRow.rowId)
                                }
                            }
                            Component {
                                id: channelRow
                                InterimNavEntry {
                                    readonly property string type: treeRow.channelType
                                    objectName: "interimChannel_" + treeRow.rowId
                                    iconCode: type === "voice" || type === "stage" || type === "queue" ? 0xE44A
                                            : type === "announcement" ? 0xE324
                                            : type === "forum" ? 0xE17C : 0xE2A2
                                    label: treeRow.name
                                    indent: treeRow.categoryId !== "" ? 12 : 0
                                    selected: treeRow.isSelected && !layout.dmMode && layout.shownSide === "pane"
                                    onActivated: layout.openChannel(treeRow)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
