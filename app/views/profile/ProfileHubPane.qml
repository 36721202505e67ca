import QtQuick
import Korvel

// The profile hub's content for the window's section: until the section views land, each is a
// stand-in named after its view. Back steps through the hub's history.
Item {
    id: hub

    property var controller: null
    readonly property string section: controller ? controller.profileSection || "profile" : "profile"
    readonly property var sectionOrder: ["profile", "style", "emeralds", "monetization", "shop"]
    property int lastIndex: 0
    readonly property var user: controller && controller.authProvider ? controller.authProvider.currentUser : null

    objectName: "desktop_profile_shell"
    onSectionChanged: {
        const index = sectionOrder.indexOf(section)
        switcher.forward = AppSpatialTransition.sharedAxisForward(lastIndex, index, switcher.forward)
        lastIndex = index
    }

    AppAnimatedSwitcher {
        id: switcher
        anchors.fill: parent
        key: "profile_desktop_" + hub.section
        transition: AppSpatialTransition.sharedAxis(Qt.Vertical, 0.02)
        duration: Theme.motion.duration(220)
        fit: AppSpatialTransition.Expand
        sourceComponent: Component {
            StandInPanel {
                objectName: switcher.key
                title: hub.section === "profile" ? "ProfileOverviewView"
                     : hub.section === "style" ? "ProfileStyleView"
                     : hub.section === "emeralds" ? "EmeraldWalletScreen"
                     : hub.section === "monetization" ? "ProfileMonetizationView" : "KorvelShopScreen"
                detail: hub.user ? (hub.user.displayName || hub.user.username || "") : ""
                glyph: 0xE4C2
            }
        }
    }
    AppIconButton {
        objectName: "profileBackButton"
        x: 8
        y: 8
        icon: AppIcons.back
        tooltip: L10n.t.close
        onPressed: hub.controller.handleProfileBack()
    }
}
