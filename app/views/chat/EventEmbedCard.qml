import QtQuick
import Korvel

// An event or event feedback link under a message (or a still preview in the share dialog):
// status, schedule, facts and the action that opens the event's details.
Item {
    id: root

    property string eventId: "0"
    property bool interactive: true
    property bool isFeedback: false
    property string sessionId: ""
    property var initialEvent: ({})
    property real availableWidth: 440
    readonly property alias cardModel: cardState

    // EventDetailsSheet.show with the options the link asks for.
    signal openDetails(string eventId, bool canManage, bool scrollToFeedback, string initialSessionId, bool autoOpenFeedback, bool offerJoinChannel)

    implicitWidth: switcher.implicitWidth
    implicitHeight: switcher.implicitHeight

    function toneOf(tint) {
        switch (tint) {
        case "live": return Theme.colors.error
        case "success": return Theme.colors.success
        case "warning": return Theme.colors.warning
        case "error": return Theme.colors.error
        case "tertiary": return Theme.colors.textMuted
        case "accent": return Theme.colors.primary
        }
        return "transparent"
    }

    EventEmbedCardState {
        id: cardState
        eventId: root.eventId
        interactive: root.interactive
        isFeedback: root.isFeedback
        sessionId: root.sessionId
        initialEvent: root.initialEvent
        onDetailsRequested: (id, canManage, scroll, session, autoOpen, join) => root.openDetails(id, canManage, scroll, session, autoOpen, join)
    }

    EmbedFaceSwitcher {
        id: switcher
        faceKey: cardState.faceKey
        sourceComponent: cardState.face === "skeleton" ? skeleton : cardState.face === "event" ? eventFace : errorFace
    }

    Component {
        id: skeleton
        EmbedCardSurface {
            objectName: "eventSkeleton"
            availableWidth: root.availableWidth
            AppShimmer {
                width: parent.width
                height: 86
                AppShimmerBox { y: 11; boxWidth: 64; boxHeight: 64; radius: 12 }
                AppShimmerBox { x: 76; y: 27; boxWidth: 160; boxHeight: 14; radius: 7 }
                AppShimmerBox { x: 76; y: 49; boxWidth: 100; boxHeight: 10; radius: 5 }
            }
        }
    }

    Component {
        id: errorFace
        EmbedCardSurface {
            objectName: cardState.face === "waiting" ? "eventWaiting" : "eventNotFound"
            availableWidth: root.availableWidth
            Row {
                width: parent.width
                spacing: 12
                readonly property bool waiting: cardState.face === "waiting"
                Rectangle {
                    width: 44; height: 44; radius: 12
                    readonly property color tone: parent.waiting ? Theme.colors.info : Theme.colors.error
                    color: Theme.colors.tintedSurface(tone, Theme.colors.card)
                    AppIcon { anchors.centerIn: parent; size: 22; icon: AppIcons.fromCodePoint(0xe4e0); color: parent.tone }
                }
                Column {
                    width: parent.width - (parent.waiting ? 100 : 56)
                    spacing: 2
                    Text {
                        text: parent.parent.waiting ? L10n.t.deepLinkWaitingForConnectionTitle : L10n.t.eventEmbedNotFound
                        textFormat: Text.PlainText
                        color: parent.parent.waiting ? Theme.colors.textPrimary : Theme.colors.errorText
                        font.pixelSize: 12
                        font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width
                        text: cardState.errorText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.colors.textMuted
                        font.pixelSize: 12
                    }
                }
                AppIconButton {
                    visible: parent.waiting
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.fromCodePoint(0xe036)
                    tooltip: L10n.t.tryAgain
                    onPressed: cardState.retry()
                }
            }
        }
    }

    Component {
        id: eventFace
        EmbedCardSurface {
            id: card
            objectName: "eventFace"
            availableWidth: root.availableWidth
            padding: 0
            property bool hovered: false
            color: hovered && root.interactive ? Theme.colors.hoverOn(Theme.colors.card) : Theme.colors.card
            Behavior on color { ColorAnimation { duration: Theme.motion.reduced ? 0 : 150 } }

            HoverHandler {
                enabled: root.interactive
                cursorShape: root.interactive ? Qt.PointingHandCursor : Qt.ArrowCursor
                onHoveredChanged: card.hovered = hovered
            }
            TapHandler {
                enabled: root.interactive
                onTapped: cardState.openDetails()
            }

            Column {
                width: parent.width
                Item {
                    visible: cardState.bannerUrl !== ""
                    width: parent.width
                    height: visible ? 110 : 0
                    Image {
                        anchors.fill: parent
                        source: cardState.bannerUrl
                        sourceSize.width: 880
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    Rectangle { anchors.fill: parent; color: Theme.colors.mediaOverlaySolid; opacity: 0.42 }
                }
                Column {
                    x: 12
                    width: parent.width - 24
                    topPadding: 12
                    bottomPadding: 12
                    spacing: 8
                    Rectangle {
                        objectName: "eventStatus"
                        readonly property color tone: root.toneOf(cardState.statusTint)
                        width: statusLabel.implicitWidth + 16
                        height: statusLabel.implicitHeight + 6
                        radius: height / 2
                        color: Theme.colors.tintedSurface(tone, Theme.colors.card)
                        Text {
                            id: statusLabel
                            anchors.centerIn: parent
                            text: cardState.statusLabel.toUpperCase()
                            textFormat: Text.PlainText
                            color: Theme.colors.onTintedSurface(parent.tone, Theme.colors.card)
                            font.pixelSize: 10
                            font.weight: Font.ExtraBold
                            font.letterSpacing: 0.5
                        }
                    }
                    Text {
                        width: parent.width
                        text: cardState.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Theme.colors.textPrimary
                        font.pixelSize: 15
                        font.weight: Font.Bold
                    }
                    Text {
                        visible: cardState.description !== ""
                        width: parent.width
                        text: cardState.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Theme.colors.textSecondary
                        font.pixelSize: 12
                    }
                    Flow {
                        objectName: "eventChips"
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: cardState.chips
                            EmbedChip {
                                required property var modelData
                                text: modelData.label
                                tone: root.toneOf(modelData.tint)
                            }
                        }
                    }
                    Item {
                        visible: root.interactive || cardState.teacherName !== ""
                        width: parent.width
                        height: 32
                        Row {
                            visible: cardState.teacherName !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            UserAvatar { size: 22; name: cardState.teacherName; avatarUrl: cardState.teacherAvatarUrl }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: cardState.teacherName
                                textFormat: Text.PlainText
                                color: Theme.colors.textSecondary
                                font.pixelSize: 12
                                font.weight: Font.Medium
                            }
                        }
                        Rectangle {
                            objectName: "eventAction"
                            visible: root.interactive
                            readonly property color fill: root.toneOf(cardState.buttonTint)
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(210, buttonLabel.implicitWidth + 24)
                            height: 32
                            radius: 8
                            color: fill
                            Text {
                                id: buttonLabel
                                anchors.centerIn: parent
                                text: cardState.buttonLabel
                                textFormat: Text.PlainText
                                color: Theme.colors.foregroundOn(parent.fill)
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                            }
                            TapHandler { onTapped: cardState.openDetails() }
                        }
                    }
                }
            }
        }
    }
}
