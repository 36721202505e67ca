import QtQuick
import Korvel

// A voice, queue or stage invite: academy, channel, who is in the call, and one button that
// joins the academy when needed, opens the channel and joins the call.
Item {
    id: root

    property string invite: ""
    property var voiceProvider: null
    property real availableWidth: 440
    readonly property alias cardModel: cardState

    signal joined()
    signal openAcademy(string academyId, string channelId, string inviteCode)
    signal joinVoice(string channelId, string academyId, string academyName, string channelName, bool isQueue, bool isStage)

    implicitWidth: switcher.implicitWidth
    implicitHeight: switcher.implicitHeight

    readonly property color accent: cardState.kind === "stage" ? Theme.colors.primary
                                  : cardState.kind === "queue" ? Theme.colors.warning : Theme.colors.success

    VoiceInviteEmbedCardState {
        id: cardState
        invite: root.invite
        voiceProvider: root.voiceProvider
        onJoined: root.joined()
        onOpenAcademyRequested: (a, c, code) => root.openAcademy(a, c, code)
        onJoinVoiceRequested: (c, a, an, cn, q, s) => root.joinVoice(c, a, an, cn, q, s)
        onToastRequested: (kind, text) => kind === "error" ? AppToast.error(root, text) : AppToast.success(root, text)
    }

    EmbedFaceSwitcher {
        id: switcher
        faceKey: cardState.face
        sourceComponent: cardState.face === "skeleton" ? skeleton : cardState.face === "error" ? errorFace : loaded
    }

    Component {
        id: skeleton
        EmbedCardSurface {
            objectName: "voiceSkeleton"
            availableWidth: root.availableWidth
            AppShimmer {
                width: parent.width
                height: 84
                AppShimmerBox { y: 30; boxWidth: 40; boxHeight: 40; radius: 10 }
                AppShimmerBox { x: 52; y: 34; boxWidth: 140; boxHeight: 14; radius: 7 }
                AppShimmerBox { x: 52; y: 56; boxWidth: 90; boxHeight: 10; radius: 5 }
                AppShimmerBox { x: parent.width - 100; y: 36; boxWidth: 100; boxHeight: 34; radius: 8 }
            }
        }
    }

    Component {
        id: errorFace
        EmbedCardSurface {
            objectName: "voiceError"
            availableWidth: root.availableWidth
            Row {
                spacing: 10
                Rectangle {
                    width: 36; height: 36; radius: 10
                    color: Theme.colors.tintedSurface(Theme.colors.error, Theme.colors.card)
                    AppIcon { anchors.centerIn: parent; size: 18; icon: AppIcons.fromCodePoint(0xe4e0); color: Theme.colors.error }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: cardState.errorText
                    textFormat: Text.PlainText
                    color: Theme.colors.textSecondary
                    font.pixelSize: 12
                }
            }
        }
    }

    Component {
        id: loaded
        EmbedCardSurface {
            id: card
            objectName: "voiceLoaded"
            availableWidth: root.availableWidth
            stripeWidth: 4
            stripeColor: root.accent
            readonly property bool wide: width - 28 >= 290

            Column {
                width: parent.width
                spacing: 10
                Row {
                    width: parent.width
                    spacing: 8
                    Rectangle {
                        width: 18; height: 18; radius: 8
                        color: Theme.colors.neutralFill
                        clip: true
                        Text {
                            anchors.centerIn: parent
                            visible: avatar.status !== Image.Ready
                            text: cardState.fallbackLetter
                            textFormat: Text.PlainText
                            color: Theme.colors.textSecondary
                            font.pixelSize: 10
                            font.weight: Font.Bold
                        }
                        Image {
                            id: avatar
                            anchors.fill: parent
                            source: cardState.academyIconUrl
                            sourceSize: Qt.size(36, 36)
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }
                    Text {
                        width: parent.width - 100
                        text: cardState.academyName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.colors.textSecondary
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                    EmbedChip { text: "● " + cardState.badge; tone: root.accent }
                }
                Flow {
                    width: parent.width
                    spacing: 10
                    Row {
                        spacing: 10
                        width: card.wide ? parent.width - action.width - 10 : parent.width
                        Rectangle {
                            width: 40; height: 40; radius: 10
                            color: Theme.colors.tintedSurface(root.accent, Theme.colors.card)
                        }
                        Column {
                            width: parent.width - 50
                            spacing: 3
                            Text {
                                width: parent.width
                                text: cardState.channelName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.colors.textPrimary
                                font.pixelSize: 14
                                font.weight: Font.Bold
                            }
                            EmbedChip { visible: cardState.speaker; text: L10n.t.speakerInvite; tone: root.accent }
                            Text {
                                text: cardState.countText
                                textFormat: Text.PlainText
                                color: Theme.colors.textMuted
                                font.pixelSize: 12
                            }
                        }
                    }
                    Rectangle {
                        id: action
                        objectName: "voiceAction"
                        width: card.wide ? Math.max(110, actionLabel.implicitWidth + 24) : parent.width
                        height: 34
                        radius: 8
                        color: cardState.connected ? Theme.colors.tintedSurface(Theme.colors.success, Theme.colors.card) : root.accent
                        Text {
                            id: actionLabel
                            anchors.centerIn: parent
                            visible: !cardState.joining
                            text: cardState.connected ? L10n.t.currentlyConnected : cardState.joinLabel
                            textFormat: Text.PlainText
                            color: cardState.connected ? Theme.colors.successText : Theme.colors.foregroundOn(root.accent)
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                        }
                        AppLoader { anchors.centerIn: parent; visible: cardState.joining; size: 14 }
                        TapHandler {
                            enabled: !cardState.connected && !cardState.joining
                            onTapped: cardState.join()
                        }
                    }
                }
            }
        }
    }
}
