import QtQuick
import Korvel

// A card floating over the top of the window while the account or the selected academy is
// restricted; when the viewer may ask for a review it says so and a tap opens the appeal.
Item {
    id: banner

    property var controller: null
    readonly property int revision: controller && controller.restrictionBannerListenable
                                    ? controller.restrictionBannerListenable.revision : 0
    readonly property var bannerState: revision >= 0 && controller && typeof controller.restrictionBanner === "function"
                                 ? controller.restrictionBanner() : ({ kind: "none", tappable: false })
    readonly property bool shown: bannerState.kind !== "none"
    readonly property bool tappable: shown && bannerState.tappable === true

    objectName: "restrictionBanner"
    visible: shown
    height: shown ? card.height : 0

    Rectangle {
        id: card
        objectName: "restrictionBannerCard"
        width: parent.width
        height: 44
        radius: 12
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.warningText
        scale: banner.tappable && press.pressed ? 0.985 : 1
        Accessible.role: banner.tappable ? Accessible.Button : Accessible.StaticText
        Accessible.name: title.text

        Behavior on scale { NumberAnimation { duration: Theme.motion.duration(120) } }

        AppIcon {
            id: icon
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            icon: AppIcons.fromCodePoint(0xE4E0)
            size: 20
            color: Theme.colors.warningText
        }
        Text {
            id: title
            objectName: "restrictionBannerTitle"
            anchors { left: icon.right; leftMargin: 10; right: review.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: banner.bannerState.kind === "account" ? L10n.t.accountRestrictedTitle : L10n.t.academyRestrictedTitle
            color: Theme.colors.textPrimary
            font: KitFont.of(14, 600)
        }
        Row {
            id: review
            anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
            spacing: 6
            visible: banner.tappable
            width: visible ? implicitWidth : 0
            Text {
                objectName: "restrictionBannerReview"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 140)
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                text: L10n.t.restrictionReview
                color: Theme.colors.textSecondary
                font: KitFont.of(13, 500)
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: AppIcons.fromCodePoint(0xE06C)
                size: 16
                color: Theme.colors.textSecondary
            }
        }
        TapHandler {
            id: press
            enabled: banner.tappable
            cursorShape: Qt.PointingHandCursor
            onTapped: banner.controller.openRestrictionAppeal()
        }
    }
}
