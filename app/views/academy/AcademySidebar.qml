import QtQuick
import Korvel

// The 72-pixel rail at the window's left edge: the direct-messages button, one tile per
// academy, the discover button and the user's avatar. It owns no data: the main window hands
// it what it shows and receives every choice through the signals.
Rectangle {
    id: rail

    // The academies in order: any list model with the roles academyId, name and academy (the
    // record, which carries iconUrl).
    property var academies: null
    property string selectedAcademyId: ""
    property bool isDmMode: false
    property bool isLoadingAcademies: false
    property string avatarUrl: ""
    property string displayName: ""
    property int dmBadgeCount: 0
    // unreadFor(academyId), hasActiveVoice(academyId) and a `revision` that grows on change.
    property var railState: null
    property bool isDiscoverOpen: false
    property bool isProfileOpen: false
    property string presenceStatus: "offline"
    readonly property bool isMobile: ResponsiveContext.isMobile
    readonly property int academyCount: academies ? academies.count : 0

    signal academySelected(var academy)
    signal markAcademyRead(var academy)
    signal academyInfo(var academy)
    signal academyMembers(var academy)
    signal academyInvite(var academy)
    signal dmTapped()
    signal discoverTapped()
    signal profileTapped()
    // A rectangle in window coordinates, or null when the cell was not laid out.
    signal profileMenu(var rect)

    objectName: "academySidebar"
    implicitWidth: 72
    width: 72
    color: Theme.colors.railBg

    // One interactive cell of the rail: pill, scaled tile, overlays, hover, focus and press.
    component RailInteractiveCell: FocusScope {
        id: cell

        property string label: ""
        property bool isSelected: false
        property bool hasUnread: false
        property real topPadding: 0
        property real bottomPadding: 0
        // The 48 by 48 tile and the marks stacked over the row, as children rather than
        // Loaders: a flung rail makes cells every frame.
        property alias tile: tileHolder.data
        property alias overlay: overlayHolder.data
        property bool hasLongPress: false
        property bool hasSecondary: false
        readonly property bool highlighted: AcademyRailRules.highlighted(ResponsiveContext.isMobile, isHovered, isFocused)
        property bool isHovered: false
        readonly property bool isFocused: activeFocus
        property bool isPressed: false
        property point pressOrigin
        property bool hasPressOrigin: false
        property real pressValue: 0

        signal tapped()
        signal longPressed()
        signal secondaryPressed(point windowPosition)

        width: 72
        height: topPadding + 48 + bottomPadding
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.selected: isSelected
        Keys.onPressed: event => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                    && event.modifiers === Qt.NoModifier) {
                cell.tapped()
                event.accepted = true
            }
        }

        function animatePress(down) {
            pressAnimation.stop()
            if (Theme.motion.reduced) {
                cell.pressValue = 0
                return
            }
            pressAnimation.to = down ? 1 : 0
            pressAnimation.duration = down ? 80 : 250
            pressAnimation.easing.bezierCurve = down ? [0.16, 1.0, 0.3, 1.0, 1, 1] : [0.34, 1.45, 0.64, 1.0, 1, 1]
            pressAnimation.start()
        }
        function release() {
            cell.hasPressOrigin = false
            if (cell.isPressed) {
                cell.isPressed = false
                cell.animatePress(false)
            }
        }

        NumberAnimation {
            id: pressAnimation
            target: cell
            property: "pressValue"
            easing.type: Easing.BezierSpline
        }

        Item {
            id: row
            y: cell.topPadding
            width: 72
            height: 48

            AppSelectionPill {
                objectName: "railPill"
                mode: AppSelectionPillMode.Rail
                isSelected: cell.isSelected
                isHovered: cell.highlighted
                hasUnread: cell.hasUnread
                isPressed: cell.isPressed
                height: parent.height
            }
            Item {
                id: tileHolder
                objectName: "railTile"
                x: 12
                width: 48
                height: 48
                scale: 1 - 0.1 * cell.pressValue
            }
            Item {
                id: overlayHolder
                anchors.fill: parent
            }
        }
        // The whole cell, padding included, takes the pointer: an area that shrank with the
        // pressed tile would slip out from under a press near the tile's edge.
        MouseArea {
            id: pointer
            objectName: "railCellPointer"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            pressAndHoldInterval: 500
            onEntered: {
                cell.isHovered = true
                toolTipSlot.active = true
            }
            onExited: cell.isHovered = false
            onPressed: mouse => {
                cell.pressOrigin = Qt.point(mouse.x, mouse.y)
                cell.hasPressOrigin = true
                if (!cell.isPressed) {
                    cell.isPressed = true
                    cell.animatePress(true)
                }
                if (mouse.button === Qt.RightButton && cell.hasSecondary)
                    cell.secondaryPressed(pointer.mapToItem(null, mouse.x, mouse.y))
            }
            onPositionChanged: mouse => {
                if (cell.hasPressOrigin && cell.isPressed
                        && AcademyRailRules.pressTravelled(cell.pressOrigin, Qt.point(mouse.x, mouse.y))) {
                    cell.isPressed = false
                    cell.animatePress(false)
                }
            }
            onReleased: cell.release()
            onCanceled: cell.release()
            onClicked: mouse => {
                if (mouse.button === Qt.LeftButton)
                    cell.tapped()
            }
            onPressAndHold: mouse => {
                if (mouse.button === Qt.LeftButton && cell.hasLongPress)
                    cell.longPressed()
            }
        }
        // Made at the first hover and kept: dropping it while the pointer moves on would
        // delete a popup in the middle of the press that moved it.
        Loader {
            id: toolTipSlot
            anchors.fill: parent
            active: false
            sourceComponent: Item {
                PlainTextToolTip {
                    property bool made: false
                    visible: made && cell.isHovered && !ResponsiveContext.isMobile && cell.label !== ""
                    text: cell.label
                    delay: 500
                    announced: false
                    Component.onCompleted: made = true
                }
            }
        }
    }

    // A 48-pixel tile shape: circle at rest, rounded square when selected or highlighted.
    component RailTileShape: Rectangle {
        property bool active: false
        width: 48
        height: 48
        radius: active ? 16 : 24
        Behavior on radius { NumberAnimation { duration: Theme.motion.reduced ? 0 : 150; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
        Behavior on color { ColorAnimation { duration: Theme.motion.reduced ? 0 : 150 } }
    }

    // The count pill of the buttons and tiles, made only while it has a count.
    // Not sized by the row: a Loader with a size would stretch its pill to it.
    component RailCountBadge: Loader {
        id: badgeSlot
        property int count: 0
        property real rightInset: 8
        x: parent.width - rightInset - width
        y: parent.height - height / 2
        active: count > 0
        sourceComponent: RailCountPill {
            count: badgeSlot.count
        }
    }
    component RailCountPill: Rectangle {
        property int count: 0
        objectName: "railBadge"
        readonly property string text: AcademyRailRules.countBadgeText(count)
        visible: text !== ""
        height: badgeText.implicitHeight + 4 + 4
        width: Math.max(18 + 4, badgeText.implicitWidth + 12 + 4)
        radius: height / 2
        color: Theme.colors.mentionBadgeBg
        border.width: 2
        border.color: Theme.colors.railBg
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: parent.text
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.bold: true
            color: Theme.colors.mentionBadgeText
        }
    }

    // The direct-messages and discover buttons.
    component RailIconButton: RailInteractiveCell {
        id: button
        property var glyph: AppIcons.fromCodePoint(0xE16C)
        property int badgeCount: 0
        hasUnread: badgeCount > 0
        tile: RailTileShape {
            active: button.isSelected || button.highlighted
            color: AcademyRailRules.tileFill(button.isSelected, button.highlighted, Theme.name)
            AppIcon {
                anchors.centerIn: parent
                icon: button.glyph
                size: 22
                filled: button.isSelected
                color: AcademyRailRules.tileForeground(button.isSelected, button.highlighted, Theme.name)
            }
        }
        overlay: RailCountBadge {
            count: button.isSelected ? 0 : button.badgeCount
            rightInset: 8
        }
    }

    component RailHairline: Rectangle {
        x: 20
        width: 72 - 40
        height: 2
        radius: 1
        color: Theme.colors.dividerColor
    }

    Column {
        anchors.fill: parent

        Item {
            width: 72
            height: dmButton.height
            RailIconButton {
                id: dmButton
                objectName: "railDmButton"
                label: L10n.t.railDirectMessages
                glyph: AppIcons.fromCodePoint(0xE16C)
                isSelected: rail.isDmMode
                badgeCount: rail.dmBadgeCount
                topPadding: 10
                bottomPadding: 11
                onTapped: {
                    if (!rail.isDmMode)
                        AppHaptics.selection()
                    rail.dmTapped()
                }
            }
            RailHairline { anchors.bottom: parent.bottom }
        }

        ListView {
            id: academyList
            objectName: "railAcademyList"
            width: 72
            height: rail.height - dmButton.height - avatarButton.height
            clip: true
            cacheBuffer: 360
            boundsBehavior: Flickable.StopAtBounds
            model: rail.academies
            // Tiles are not pooled: a pooled tile's easing animations outlived it when flung.

            // Each tile fades and lifts in, a step later than the one above it.
            delegate: StaggeredItemEntrance {
                id: entrance
                required property int index
                required property string academyId
                required property string name
                required property var academy
                objectName: "railAcademyEntrance_" + academyId
                staggerIndex: index
                width: 72
                height: academyTile.height

                RailInteractiveCell {
                    id: academyTile
                    readonly property int index: entrance.index
                    readonly property string academyId: entrance.academyId
                    readonly property string name: entrance.name
                    readonly property var academy: entrance.academy
                    readonly property int revision: rail.railState ? rail.railState.revision : 0
                    readonly property int unreadCount: revision >= 0 && rail.railState ? rail.railState.unreadFor(academyId) : 0
                    readonly property bool hasActiveVoice: revision >= 0 && rail.railState ? rail.railState.hasActiveVoice(academyId) : false
                    readonly property string iconUrl: academy && academy.iconUrl ? academy.iconUrl : ""

                    objectName: "railAcademy_" + academyId
                    label: hasActiveVoice ? name + " • " + L10n.t.activeVoiceChannel : name
                    isSelected: AcademyRailRules.tileSelected(academyId, rail.selectedAcademyId, rail.isDmMode,
                                                              rail.isDiscoverOpen, rail.isProfileOpen)
                    hasUnread: unreadCount > 0
                    topPadding: AcademyRailRules.topPadding(index, rail.academyCount)
                    bottomPadding: AcademyRailRules.bottomPadding(index, rail.academyCount)
                    hasLongPress: true
                    hasSecondary: true

                    function openMenu(windowPoint) {
                        const tileRef = academyTile
                        const record = academyTile.academy
                        const done = function (value) {
                            if (!tileRef || value === undefined || value === null)
                                return
                            if (value === "mark_read") rail.markAcademyRead(record)
                            else if (value === "info") rail.academyInfo(record)
                            else if (value === "members") rail.academyMembers(record)
                            else if (value === "invite") rail.academyInvite(record)
                        }
                        AppHaptics.contextMenu()
                        if (ResponsiveContext.shouldUseBottomSheet) {
                            AppBottomSheet.show(academyTile, menuSheet,
                                                {properties: {title: academyTile.name,
                                                              entries: AcademyRailRules.tileMenu(academyTile.unreadCount, true)}},
                                                (result, dismissed) => done(dismissed ? undefined : result))
                            return
                        }
                        AppContextMenu.show(academyTile, AcademyRailRules.tileMenu(academyTile.unreadCount, false),
                                            {globalPosition: windowPoint, triggerHaptic: false}, done)
                    }

                    onTapped: {
                        if (!isSelected)
                            AppHaptics.selection()
                        rail.academySelected(academy)
                    }
                    onLongPressed: {
                        AppHaptics.contextMenu()
                        openMenu(academyTile.mapToItem(null, width / 2, height / 2))
                    }
                    onSecondaryPressed: point => openMenu(point)

                    // Painted in one piece: a flung rail makes tiles every frame.
                    tile: RailTileFace {
                        objectName: "railAcademyShape"
                        name: academyTile.name
                        iconUrl: academyTile.iconUrl
                        isSelected: academyTile.isSelected
                        highlighted: academyTile.highlighted
                    }
                    overlay: [
                        // The marker is made only while the academy has people in voice.
                        Loader {
                            id: marks
                            active: academyTile.hasActiveVoice
                            sourceComponent: Rectangle {
                                readonly property bool markerOnTop: AcademyRailRules.voiceMarkerOnTop(academyTile.unreadCount, academyTile.isSelected)
                                objectName: "railVoiceMarker"
                                width: 18 + 4
                                height: 18 + 4
                                radius: width / 2
                                x: 72 - 6 - width + 2
                                y: markerOnTop ? -height / 2 : 48 - height / 2
                                color: Theme.colors.voiceActiveBg
                                border.width: 2
                                border.color: Theme.colors.railBg
                                Behavior on y { NumberAnimation { duration: Theme.motion.reduced ? 0 : 150; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
                                AppIcon {
                                    anchors.centerIn: parent
                                    icon: AppIcons.fromCodePoint(0xE44A)
                                    size: 14
                                    color: Theme.colors.foregroundOn(Theme.colors.voiceActiveBg)
                                }
                            }
                        },
                        RailCountBadge {
                            count: academyTile.isSelected ? 0 : academyTile.unreadCount
                            rightInset: 6
                        }
                    ]
                }
            }

            footer: Item {
                width: 72
                height: discoverButton.visible ? discoverButton.height : 0
                RailHairline {
                    visible: rail.academyCount > 0
                    y: -1
                }
                RailIconButton {
                    id: discoverButton
                    objectName: "railDiscoverButton"
                    visible: rail.academyCount > 0 || !rail.isLoadingAcademies
                    label: L10n.t.railDiscoverAcademies
                    glyph: AppIcons.fromCodePoint(rail.isDiscoverOpen ? 0xE1C8 : 0xE3D4)
                    isSelected: rail.isDiscoverOpen
                    topPadding: rail.academyCount > 0 ? 11 : 14
                    bottomPadding: 20
                    onTapped: {
                        if (!rail.isDiscoverOpen)
                            AppHaptics.selection()
                        rail.discoverTapped()
                    }
                }
            }
        }

        RailInteractiveCell {
            id: avatarButton
            objectName: "railAvatarButton"
            label: rail.displayName !== "" ? rail.displayName : L10n.t.railProfile
            isSelected: rail.isProfileOpen
            topPadding: 18
            bottomPadding: 16
            hasLongPress: true
            hasSecondary: true
            function triggerSecondaryMenu() {
                AppHaptics.contextMenu()
                const origin = avatarButton.mapToItem(null, 0, 0)
                rail.profileMenu(avatarButton.width > 0 ? Qt.rect(origin.x, origin.y, avatarButton.width, avatarButton.height) : null)
            }
            onTapped: {
                if (!rail.isProfileOpen)
                    AppHaptics.selection()
                rail.profileTapped()
            }
            onLongPressed: triggerSecondaryMenu()
            onSecondaryPressed: triggerSecondaryMenu()
            RailHairline { y: 6 }
            tile: RailTileShape {
                id: avatarShape
                active: avatarButton.isSelected || avatarButton.highlighted
                color: rail.avatarUrl !== "" ? "transparent"
                       : AcademyRailRules.tileFill(avatarButton.isSelected, avatarButton.highlighted, Theme.name)
                AppNetworkImage {
                    anchors.fill: parent
                    visible: rail.avatarUrl !== ""
                    url: rail.avatarUrl
                    memCacheWidth: 120
                    memCacheHeight: 120
                    cornerRadius: avatarShape.radius
                }
                Text {
                    anchors.centerIn: parent
                    visible: rail.avatarUrl === ""
                    text: AcademyRailRules.avatarLetter(rail.displayName)
                    textFormat: Text.PlainText
                    font: KitFonts.interface(18, Font.DemiBold)
                    color: AcademyRailRules.tileForeground(avatarButton.isSelected, avatarButton.highlighted, Theme.name)
                }
                StatusDot {
                    objectName: "railPresenceDot"
                    size: 13 + 5
                    status: rail.presenceStatus
                    ringed: true
                    ringWidth: 2.5
                    ringColor: Theme.colors.railBg
                    x: parent.width - width + 1 + 2.5
                    y: parent.height - height + 1 + 2.5
                }
            }
        }
    }

    Component {
        id: menuSheet
        AcademyMenuSheet {}
    }
}
