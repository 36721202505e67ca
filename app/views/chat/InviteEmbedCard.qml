import QtQuick
import Korvel

// An academy invite or academy link under a message (or prominent in the link dialog): the
// academy's preview with a join or open button, a waiting face while offline, or an invalid face.
Item {
    id: root

    property string code: ""
    property string academyId: ""
    property bool prominent: false
    property real availableWidth: 440
    readonly property alias cardModel: cardState

    // onJoined, onOpen and the academy preview sheet of the creators.
    signal joined()
    signal opening()
    signal openAcademy(string academyId)
    signal infoRequested(string academyId, var initialAcademy)

    implicitWidth: switcher.implicitWidth
    implicitHeight: switcher.implicitHeight

    InviteEmbedCardState {
        id: cardState
        code: root.code
        academyId: root.academyId
        prominent: root.prominent
        onJoined: root.joined()
        onOpening: root.opening()
        onOpenAcademyRequested: (id) => root.openAcademy(id)
        onInfoRequested: (id, academy) => root.infoRequested(id, academy)
        onToastRequested: (kind, text) => kind === "error" ? AppToast.error(root, text) : AppToast.success(root, text)
    }

    EmbedFaceSwitcher {
        id: switcher
        faceKey: cardState.faceKey
        sourceComponent: cardState.face === "skeleton" ? skeleton
                       : cardState.face === "preview" ? preview
                       : cardState.face === "waiting" ? waiting : invalid
    }

    Component {
        id: skeleton
        EmbedCardSurface {
            objectName: "inviteSkeleton"
            availableWidth: root.availableWidth
            implicitHeight: 100
            AppShimmer {
                width: parent.width
                height: 76
                AppShimmerBox { x: 0; y: 0; boxWidth: 50; boxHeight: 50; radius: 12 }
                AppShimmerBox { x: 62; y: 6; boxWidth: 140; boxHeight: 14; radius: 7 }
                AppShimmerBox { x: 62; y: 30; boxWidth: 90; boxHeight: 10; radius: 5 }
                AppShimmerBox { x: parent.width - 110; y: 10; boxWidth: 110; boxHeight: 32; radius: 8 }
            }
        }
    }

    Component {
        id: preview
        EmbedCardSurface {
            id: card
            objectName: "invitePreview"
            availableWidth: root.availableWidth
            readonly property bool wide: width - 24 >= 310
            padding: 0

            TapHandler {
                enabled: cardState.member
                onTapped: cardState.open()
            }
            HoverHandler { cursorShape: cardState.member ? Qt.PointingHandCursor : Qt.ArrowCursor }

            Column {
                width: parent.width
                Image {
                    visible: cardState.bannerUrl !== ""
                    width: parent.width
                    height: visible ? 90 : 0
                    source: cardState.bannerUrl
                    sourceSize.width: 880
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                Column {
                    x: 12
                    width: parent.width - 24
                    topPadding: 12
                    bottomPadding: 12
                    spacing: 10

                    Item {
                        width: parent.width
                        height: 20
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.t.invitedToJoinAcademy
                            textFormat: Text.PlainText
                            color: Theme.colors.textSecondary
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                        AppIconButton {
                            visible: cardState.resolvedAcademyId !== ""
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            icon: AppIcons.fromCodePoint(0xe2ce)
                            tooltip: L10n.t.viewAcademyInfo
                            onPressed: cardState.showInfo()
                        }
                    }

                    Flow {
                        width: parent.width
                        spacing: 10
                        Row {
                            id: identity
                            spacing: 10
                            width: card.wide ? parent.width - joinButton.width - 10 : parent.width
                            Rectangle {
                                width: 50
                                height: 50
                                radius: 12
                                color: Theme.colors.primary
                                clip: true
                                Text {
                                    anchors.centerIn: parent
                                    visible: icon.status !== Image.Ready
                                    text: cardState.initials
                                    textFormat: Text.PlainText
                                    color: Theme.colors.foregroundOn(Theme.colors.primary)
                                    font.pixelSize: 18
                                    font.weight: Font.Bold
                                }
                                Image {
                                    id: icon
                                    anchors.fill: parent
                                    source: cardState.iconUrl
                                    sourceSize: Qt.size(120, 120)
                                    fillMode: Image.PreserveAspectCrop
                                    asynchronous: true
                                }
                                TapHandler {
                                    enabled: cardState.resolvedAcademyId !== ""
                                    onTapped: cardState.showInfo()
                                }
                            }
                            Column {
                                width: identity.width - 60
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                Row {
                                    spacing: 4
                                    width: parent.width
                                    Text {
                                        objectName: "inviteName"
                                        width: Math.min(implicitWidth, parent.width - 20)
                                        text: cardState.name
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: Theme.colors.textPrimary
                                        font.pixelSize: 15
                                        font.weight: Font.Bold
                                    }
                                    AppIcon {
                                        visible: cardState.verified
                                        icon: AppIcons.fromCodePoint(0xe606)
                                        size: 14
                                        color: Theme.colors.primary
                                    }
                                }
                                Row {
                                    spacing: 6
                                    Rectangle { width: 8; height: 8; radius: 4; color: Theme.colors.online; anchors.verticalCenter: parent.verticalCenter }
                                    Text {
                                        text: L10n.t.memberCount(cardState.memberCount)
                                        textFormat: Text.PlainText
                                        color: Theme.colors.textSecondary
                                        font.pixelSize: 12
                                    }
                                }
                            }
                        }
                        Rectangle {
                            id: joinButton
                            objectName: "inviteAction"
                            width: card.wide ? Math.max(120, label.implicitWidth + 28) : parent.width
                            height: 36
                            radius: 8
                            color: cardState.member ? Theme.colors.tintedSurface(Theme.colors.success, Theme.colors.card) : Theme.colors.primary
                            Text {
                                id: label
                                anchors.centerIn: parent
                                visible: !cardState.joining
                                text: cardState.member ? L10n.t.openAcademy : L10n.t.joinAcademy
                                textFormat: Text.PlainText
                                color: cardState.member ? Theme.colors.successText : Theme.colors.foregroundOn(Theme.colors.primary)
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                            }
                            AppLoader {
                                anchors.centerIn: parent
                                visible: cardState.joining
                                size: 16
                            }
                            TapHandler {
                                enabled: !cardState.joining
                                onTapped: cardState.member ? cardState.open() : cardState.join()
                            }
                        }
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
                }
            }
        }
    }

    Component {
        id: waiting
        EmbedCardSurface {
            objectName: "inviteWaiting"
            availableWidth: root.availableWidth
            Column {
                width: parent.width
                spacing: 10
                Row {
                    spacing: 12
                    width: parent.width
                    Rectangle {
                        width: 44; height: 44; radius: 12
                        readonly property color tone: cardState.serverTrouble ? Theme.colors.warning : Theme.colors.info
                        color: Theme.colors.tintedSurface(tone, Theme.colors.card)
                        AppIcon { anchors.centerIn: parent; size: 22; icon: AppIcons.fromCodePoint(0xe4e0); color: parent.tone }
                    }
                    Column {
                        width: parent.width - 56
                        spacing: 2
                        Text {
                            text: cardState.serverTrouble ? L10n.t.deepLinkServerUnavailableTitle : L10n.t.deepLinkWaitingForConnectionTitle
                            textFormat: Text.PlainText
                            color: Theme.colors.textPrimary
                            font.pixelSize: 13
                            font.weight: Font.Bold
                        }
                        Text {
                            width: parent.width
                            text: cardState.serverTrouble ? L10n.t.deepLinkServerUnavailableDesc : L10n.t.deepLinkWaitingForConnectionDesc
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.colors.textSecondary
                            font.pixelSize: 12
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 34
                    radius: 8
                    color: Theme.colors.neutralFill
                    Text {
                        anchors.centerIn: parent
                        text: L10n.t.tryAgain
                        textFormat: Text.PlainText
                        color: Theme.colors.textPrimary
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    TapHandler { onTapped: cardState.retry() }
                }
            }
        }
    }

    Component {
        id: invalid
        EmbedCardSurface {
            objectName: "inviteInvalid"
            availableWidth: root.availableWidth
            Row {
                spacing: 12
                width: parent.width
                Rectangle {
                    width: 44; height: 44; radius: 12
                    color: Theme.colors.tintedSurface(Theme.colors.error, Theme.colors.card)
                    AppIcon { anchors.centerIn: parent; size: 22; icon: AppIcons.fromCodePoint(0xe4e0); color: Theme.colors.error }
                }
                Column {
                    width: parent.width - 56
                    spacing: 2
                    Text {
                        text: L10n.t.invalidInvite
                        textFormat: Text.PlainText
                        color: Theme.colors.errorText
                        font.pixelSize: 13
                        font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width
                        text: cardState.errorText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.colors.textSecondary
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
