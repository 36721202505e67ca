import QtQuick
import QtQuick.Layouts
import Korvel

// The label row above a field: the label (with a red "*" when required) at the start, and at
// the end the live counter or, without one, the caller's trailing view. The label turns to the
// error colour with an error and to the main text colour while the field has the focus.
Item {
    id: root

    property string text: ""
    property Component trailing: null
    property string counterText: ""
    // A colour, or undefined for the muted counter.
    property var counterColor: undefined
    property bool isRequired: false
    property bool isFocused: false
    property bool hasError: false
    property real topPadding: 0
    property real bottomPadding: 6
    property real leftPadding: 0
    property real rightPadding: 0

    readonly property color labelColor: AppInputStyle.labelColorOf(Theme.colors, hasError, isFocused)
    readonly property bool hasCounter: counterText !== ""
    readonly property bool hasCounterColor: counterColor !== undefined && counterColor !== null
    readonly property int colorMs: Theme.motion.duration(150)

    implicitWidth: leftPadding + row.implicitWidth + rightPadding
    implicitHeight: topPadding + row.implicitHeight + bottomPadding

    RowLayout {
        id: row
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        spacing: 8

        RowLayout {
            spacing: 4
            Layout.fillWidth: true
            Layout.minimumWidth: 0

            Text {
                id: label
                objectName: "inputLabelText"
                text: root.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppInputStyle.spacedFont(11, Font.Bold, 0.5)
                color: root.labelColor
                // The implicit width leaves out the letter spacing.
                readonly property real fullWidth: Math.ceil(implicitWidth + text.length * font.letterSpacing)
                Layout.preferredWidth: fullWidth
                Layout.maximumWidth: fullWidth
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Behavior on color {
                    enabled: !Theme.motion.reduced
                    ColorAnimation { duration: root.colorMs; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
                }
            }
            Text {
                objectName: "inputLabelRequired"
                visible: root.isRequired
                text: "*"
                textFormat: Text.PlainText
                font: KitFonts.interface(12, Font.Bold)
                color: Theme.colors.errorText
            }
            Item { Layout.fillWidth: true }
        }

        Text {
            id: counter
            objectName: "inputLabelCounter"
            visible: root.hasCounter
            text: root.counterText
            textFormat: Text.PlainText
            font: KitFonts.interface(11, root.hasCounterColor ? Font.DemiBold : Font.Medium)
            color: root.hasCounterColor ? root.counterColor : Theme.colors.textMuted
            Behavior on color {
                enabled: !Theme.motion.reduced
                ColorAnimation { duration: root.colorMs; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
            }
        }

        Loader {
            objectName: "inputLabelTrailing"
            active: !root.hasCounter && root.trailing !== null
            visible: active
            sourceComponent: root.trailing
            Layout.maximumWidth: implicitWidth
            Layout.minimumWidth: 0
            Layout.fillWidth: true
            clip: true
        }
    }
}
