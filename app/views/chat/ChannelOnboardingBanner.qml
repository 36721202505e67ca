import QtQuick
import Korvel

// Stands in for the onboarding banner until the onboarding issue lands: the step's title with
// the actions it was given as buttons.
Rectangle {
    id: root

    property var step: null
    property bool isCompleting: false
    property bool isForum: false
    property bool isRulesChannel: false
    property bool rulesViewed: true
    property var openGuideAction: null
    property var openRulesAction: null
    property var acceptRulesAction: null
    property var sayHiAction: null
    property var dismissAction: null

    objectName: "channelOnboardingBanner"
    implicitHeight: row.implicitHeight + 20
    radius: 12
    color: Theme.colors.card
    border.width: 1
    border.color: Theme.colors.border

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        width: parent.width - 24
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - buttons.width - 8
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.step && root.step.title ? root.step.title : ""
            color: Theme.colors.textPrimary
            font: KitFont.of(13, 600)
        }
        Row {
            id: buttons
            spacing: 4
            AppModalButton {
                visible: typeof root.sayHiAction === "function"
                text: L10n.t.onboardingOpenAction
                minHeight: 28
                onClicked: root.sayHiAction()
            }
            AppIconButton {
                visible: typeof root.dismissAction === "function"
                icon: AppIcons.fromCodePoint(0xE4F6)
                tooltip: L10n.t.close
                onPressed: root.dismissAction()
            }
        }
    }
}
