import QtQuick
import QtQuick.Controls
import Korvel

// The first screen: the mark, the name and the tagline while the session is restored, then one
// of the two hand-overs. The waits live in SplashController.
Rectangle {
    id: root

    // The session store (an AuthProvider, or a stand-in with isAuthenticated and init()).
    property QtObject authProvider: null
    // The text scale in effect (platform scale times the preset).
    property real textScale: 1.0
    readonly property bool compact: SignInRules.splashIsCompact(height)
    readonly property bool showsFooter: SignInRules.splashShowsFooter(height)
    // False shows everything at once (also under reduced motion).
    property bool animateEntrance: !Theme.motion.reduced
    readonly property bool reduced: !animateEntrance
    readonly property alias controller: controller

    signal authenticated()
    signal unauthenticated()

    objectName: "splashScreen"
    color: Theme.colors.background

    SplashController {
        id: controller
        authProvider: root.authProvider
        onAuthenticated: root.authenticated()
        onUnauthenticated: root.unauthenticated()
    }

    Component.onCompleted: {
        if (!root.reduced)
            entrance.start()
        controller.start()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.bottomMargin: root.showsFooter ? footer.height + 24 : 0
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 32)
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        Column {
            id: column
            objectName: "splashColumn"
            anchors.centerIn: parent
            spacing: root.compact ? 10 : 14
            opacity: root.reduced ? 1 : 0
            scale: root.reduced ? 1 : 0.88

            TintedMark {
                objectName: "splashMark"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.compact ? 56 : 84
                height: width
                source: "qrc:/korvel/logo.svg"
                color: Theme.colors.accent
            }
            Text {
                objectName: "splashName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Korvel"
                textFormat: Text.PlainText
                font: KitFonts.interface(root.compact ? 24 : 32, Font.Bold)
                color: Theme.colors.textPrimary
            }
            Text {
                objectName: "splashTagline"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, root.width - 48)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.t.tagline
                textFormat: Text.PlainText
                font: KitFonts.interface(15, Font.Normal)
                color: Theme.colors.textSecondary
            }
            Item { width: 1; height: 8 }
            AppLoader {
                objectName: "splashLoader"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 28
                color: Theme.colors.textPrimary
            }
        }
    }

    PoweredByDemraFooter {
        id: footer
        objectName: "splashFooter"
        visible: root.showsFooter
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        width: Math.min(implicitWidth, root.width - 32)
        markSize: SignInRules.splashFooterMarkSize(root.textScale)
        opacity: root.reduced ? 1 : 0
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation {
            target: column; property: "opacity"; from: 0; to: 1; duration: 750
            easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1]
        }
        NumberAnimation {
            target: column; property: "scale"; from: 0.88; to: 1; duration: 930
            easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1]
        }
        SequentialAnimation {
            PauseAnimation { duration: 300 }
            NumberAnimation {
                target: footer; property: "opacity"; from: 0; to: 1; duration: 780
                easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1]
            }
        }
    }
}
