import QtQuick
import Korvel

// A group link or group invite link under a message: the group with its capacity, price and
// join action, or an error face with a retry.
Item {
    id: root

    property string groupId: "0"
    property string inviteCode: ""
    property real availableWidth: 420
    readonly property alias cardModel: cardState

    // GroupDetailsSheet.show, or the creator's own action in its place.
    signal openDetails(var group, bool canManage, string inviteCode)

    implicitWidth: switcher.implicitWidth
    implicitHeight: switcher.implicitHeight

    GroupEmbedCardState {
        id: cardState
        groupId: root.groupId
        inviteCode: root.inviteCode
        onDetailsRequested: (group, canManage, code) => root.openDetails(group, canManage, code)
        onToastRequested: (kind, text) => kind === "error" ? AppToast.error(root, text) : AppToast.success(root, text)
    }

    EmbedFaceSwitcher {
        id: switcher
        faceKey: cardState.faceKey
        faceDuration: 150
        sourceComponent: cardState.face === "skeleton" ? skeleton : cardState.face === "error" ? errorFace : groupFace
    }

    Component {
        id: skeleton
        EmbedCardSurface {
            objectName: "groupSkeleton"
            maxWidth: 420
            availableWidth: root.availableWidth
            AppShimmer {
                width: parent.width
                height: 44
                AppShimmerBox { boxWidth: 44; boxHeight: 44; radius: 12 }
                AppShimmerBox { x: 56; y: 6; boxWidth: 150; boxHeight: 14; radius: 7 }
                AppShimmerBox { x: 56; y: 28; boxWidth: 90; boxHeight: 10; radius: 5 }
            }
        }
    }

    Component {
        id: errorFace
        EmbedCardSurface {
            objectName: "groupError"
            maxWidth: 420
            availableWidth: root.availableWidth
            Row {
                width: parent.width
                spacing: 10
                readonly property bool offline: cardState.waiting && !cardState.deleted
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 18
                    icon: AppIcons.fromCodePoint(0xe4e0)
                    color: parent.offline ? Theme.colors.info : Theme.colors.errorText
                }
                Text {
                    width: parent.width - 60
                    anchors.verticalCenter: parent.verticalCenter
                    text: cardState.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.textSecondary
                    font.pixelSize: 12
                }
                AppIconButton {
                    objectName: "groupRetry"
                    visible: !cardState.deleted
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.fromCodePoint(0xe036)
                    tooltip: L10n.t.tryAgain
                    onPressed: cardState.retry()
                }
            }
        }
    }

    Component {
        id: groupFace
        EmbedCardSurface {
            objectName: "groupFace"
            maxWidth: 420
            availableWidth: root.availableWidth
            stripeWidth: 5
            stripeColor: cardState.color

            TapHandler { onTapped: cardState.openDetails() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }

            Column {
                width: parent.width
                spacing: 8
                Row {
                    width: parent.width
                    spacing: 10
                    GroupAvatar { size: 44; name: cardState.name; pictureUrl: cardState.iconUrl; color: cardState.color }
                    Column {
                        width: parent.width - 54
                        spacing: 4
                        Text {
                            width: parent.width
                            text: cardState.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.colors.textPrimary
                            font.pixelSize: 14
                            font.weight: Font.Bold
                        }
                        Flow {
                            width: parent.width
                            spacing: 6
                            EmbedChip { text: cardState.capacityLabel; tone: cardState.full ? Theme.colors.error : "transparent" }
                            EmbedChip { visible: cardState.paid; text: cardState.priceText; tone: Theme.colors.success }
                            EmbedChip { visible: cardState.full; text: L10n.t.groupEmbedFull.toUpperCase(); tone: Theme.colors.error }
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
                Item {
                    width: parent.width
                    height: 32
                    Row {
                        visible: cardState.creatorName !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        UserAvatar { size: 20; name: cardState.creatorName; avatarUrl: cardState.creatorAvatarUrl }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: cardState.creatorName
                            textFormat: Text.PlainText
                            color: Theme.colors.textSecondary
                            font.pixelSize: 12
                        }
                    }
                    Rectangle {
                        objectName: "groupAction"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        readonly property color fill: cardState.action === "join"
                            ? (cardState.paid ? Theme.colors.success : cardState.color)
                            : Theme.colors.tintedSurface(cardState.action === "joined" ? Theme.colors.success : Theme.colors.textMuted, Theme.colors.card)
                        width: Math.min(144, actionLabel.implicitWidth + 24)
                        height: 30
                        radius: 8
                        color: fill
                        Text {
                            id: actionLabel
                            anchors.centerIn: parent
                            visible: !cardState.joining
                            text: cardState.action === "joined" ? L10n.t.groupEmbedJoined
                                : cardState.action === "join" ? cardState.joinLabel
                                : cardState.action === "inviteOnly" ? L10n.t.groupEmbedInviteOnly : L10n.t.groupEmbedFull
                            textFormat: Text.PlainText
                            color: cardState.action === "join" ? Theme.colors.foregroundOn(parent.fill) : Theme.colors.textSecondary
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                        }
                        AppLoader { anchors.centerIn: parent; visible: cardState.joining; size: 14 }
                        TapHandler {
                            enabled: cardState.action === "join" && !cardState.joining
                            onTapped: cardState.join()
                        }
                    }
                }
            }
        }
    }
}
