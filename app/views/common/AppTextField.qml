import QtQuick
import Korvel

// The text entry of forms, dialogs and settings: an optional label row (label, required mark,
// live length counter or a trailing view), a box whose fill follows hover, focus, error and
// disabled state, an error line that animates in and out, and an optional clear button.
// The caller owns the text: it binds `text` or listens to `edited`, which follows every user
// edit and the clear button (with ""). Every caller text shows as plain text.
Item {
    id: root

    property string text: ""
    property string label: ""
    property Component labelTrailing: null
    property bool isRequired: false
    // Shows n/maxLength (UTF-16 units) in the label row; needs maxLength.
    property bool showLengthCounter: false
    property string hintText: ""
    // An empty text is no error.
    property string errorText: ""
    property bool autofocus: false
    property int maxLines: 1
    property int minLines: 1
    // 0: no limit.
    property int maxLength: 0
    property int inputMethodHints: Qt.ImhNone
    property bool readOnly: false
    property Component prefix: null
    // Takes precedence over the clear button.
    property Component suffix: null
    property bool showClearButton: false
    property var fillColor: undefined
    property real radius: 12
    property real horizontalPadding: 16
    property real verticalPadding: 12
    property real fontSize: 13.5
    property real hintFontSize: 13
    // Mobile-class window: no hover tracking.
    property bool mobile: ScreenSize.isMobile(Window.width, Window.height)

    signal edited(string text)
    signal submitted(string text)

    readonly property Item input: inputLoader.item
    // The text input itself (inside the scroller of a multi-line field).
    readonly property Item editor: input ? (input.editor !== undefined ? input.editor : input) : null
    readonly property bool multiLine: maxLines !== 1
    readonly property bool focused: editor !== null && editor.activeFocus
    readonly property bool hovered: enabled && !mobile && hover.hovered
    readonly property bool hasError: errorText !== ""
    readonly property bool hasCounter: showLengthCounter && maxLength > 0
    readonly property bool hasLabelRow: label !== "" || hasCounter || labelTrailing !== null
    readonly property bool offersClear: showClearButton && enabled && !multiLine && suffix === null
    readonly property color fill: AppInputStyle.fill(Theme.colors, fillColor, enabled, focused, hovered, hasError)
    // Becomes true with the first error and stays, so a later error animates in from nothing.
    property bool errorSlotShown: false
    onErrorTextChanged: if (errorText !== "") errorSlotShown = true
    Component.onCompleted: if (errorText !== "") errorSlotShown = true

    function clear() {
        AppHaptics.selection()
        root.text = ""
        root.edited("")
    }
    function forceInputFocus() {
        if (editor)
            editor.forceActiveFocus()
    }

    implicitWidth: 240
    implicitHeight: column.implicitHeight

    QtObject {
        id: d
        property bool syncing: false
        readonly property font inputFont: KitFonts.interface(root.fontSize, Font.Normal)
        readonly property real lineHeight: metrics.height
    }
    FontMetrics {
        id: metrics
        font: d.inputFont
    }

    onTextChanged: {
        if (input && input.text !== text) {
            d.syncing = true
            input.text = text
            d.syncing = false
        }
    }

    Column {
        id: column
        width: root.width
        spacing: 0

        AppInputLabel {
            id: labelRow
            objectName: "textFieldLabel"
            visible: root.hasLabelRow
            width: parent.width
            text: root.label
            trailing: root.labelTrailing
            isRequired: root.isRequired
            isFocused: root.focused
            hasError: root.hasError
            counterText: root.hasCounter ? AppInputStyle.counter(root.text.length, root.maxLength) : ""
            counterColor: root.hasCounter ? AppInputStyle.counterColor(Theme.colors, root.text.length, root.maxLength) : undefined
        }

        Rectangle {
            id: box
            objectName: "textFieldBox"
            width: parent.width
            height: root.multiLine ? inputArea.boxHeight : Math.max(36, d.lineHeight + 2 * root.verticalPadding)
            radius: root.radius
            antialiasing: true
            color: root.fill
            Behavior on color {
                enabled: root.enabled && !Theme.motion.reduced
                ColorAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
            }

            HoverHandler {
                id: hover
                enabled: root.enabled && !root.mobile
            }

            Loader {
                id: prefixLoader
                objectName: "textFieldPrefix"
                active: root.prefix !== null
                sourceComponent: root.prefix
                x: 8
                anchors.verticalCenter: root.multiLine ? undefined : parent.verticalCenter
                y: root.multiLine ? root.verticalPadding : 0
            }

            Item {
                id: inputArea
                readonly property real boxHeight: Math.max(root.minLines, Math.min(root.maxLines, inputLoader.item ? inputLoader.item.lineCount : 1))
                                                  * d.lineHeight + 2 * root.verticalPadding
                x: prefixLoader.active ? prefixLoader.x + prefixLoader.width + 4 : root.horizontalPadding
                y: root.multiLine ? root.verticalPadding : 0
                width: suffixArea.x - x - (suffixArea.width > 0 ? 0 : root.horizontalPadding)
                height: root.multiLine ? parent.height - 2 * root.verticalPadding : parent.height
                clip: true

                Text {
                    objectName: "textFieldHint"
                    anchors.fill: parent
                    visible: root.text === "" && (!root.editor || root.editor.preeditText === "")
                    text: root.hintText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    wrapMode: root.multiLine ? Text.Wrap : Text.NoWrap
                    verticalAlignment: root.multiLine ? Text.AlignTop : Text.AlignVCenter
                    font: KitFonts.interface(root.hintFontSize, Font.Normal)
                    color: Theme.colors.textMuted
                }

                Loader {
                    id: inputLoader
                    anchors.fill: parent
                    sourceComponent: root.multiLine ? multiLineInput : singleLineInput
                    onLoaded: {
                        d.syncing = true
                        item.text = root.text
                        d.syncing = false
                        if (root.autofocus)
                            root.forceInputFocus()
                    }
                }
            }

            Item {
                id: suffixArea
                objectName: "textFieldSuffix"
                x: parent.width - width
                width: suffixLoader.active ? suffixLoader.width + 8 : clearSwitcher.visible ? clearSwitcher.width : 0
                height: parent.height

                Loader {
                    id: suffixLoader
                    active: root.suffix !== null
                    sourceComponent: root.suffix
                    anchors.verticalCenter: parent.verticalCenter
                }

                AppAnimatedSwitcher {
                    id: clearSwitcher
                    objectName: "textFieldClearSwitcher"
                    visible: root.offersClear
                    anchors.verticalCenter: parent.verticalCenter
                    width: implicitWidth
                    height: implicitHeight
                    key: root.offersClear && root.text !== "" ? "clear_btn" : "clear_empty"
                    sourceComponent: root.offersClear && root.text !== "" ? clearButton : emptyBox
                    transition: AppSpatialTransition.scaleFade(0.8)
                    alignment: Qt.AlignCenter
                    duration: Theme.motion.duration(150)
                }
            }
        }

        AppAnimatedSize {
            id: errorArea
            objectName: "textFieldErrorArea"
            visible: root.hasError || root.errorSlotShown
            width: parent.width
            alignment: Qt.AlignTop | Qt.AlignLeft
            duration: 150

            AppAnimatedSwitcher {
                id: errorSwitcher
                width: errorArea.width
                height: implicitHeight
                key: root.hasError ? "err_" + root.errorText : "err_none"
                sourceComponent: root.hasError ? errorRow : emptyBox
                alignment: Qt.AlignTop | Qt.AlignLeft
                duration: Theme.motion.duration(150)
            }
        }
    }

    Component {
        id: singleLineInput
        TextInput {
            objectName: "textFieldInput"
            font: d.inputFont
            color: root.enabled ? Theme.colors.textPrimary : Theme.colors.surfaceDisabledFg
            selectionColor: Theme.colors.withAlpha(Theme.colors.primary, 0.35)
            selectedTextColor: Theme.colors.textPrimary
            verticalAlignment: TextInput.AlignVCenter
            horizontalAlignment: TextInput.AlignLeft
            selectByMouse: true
            clip: true
            readOnly: root.readOnly
            activeFocusOnTab: true
            maximumLength: root.maxLength > 0 ? root.maxLength : 32767
            inputMethodHints: root.inputMethodHints
            onTextChanged: {
                if (d.syncing)
                    return
                root.text = text
            }
            onTextEdited: root.edited(text)
            onAccepted: root.submitted(text)
        }
    }

    Component {
        id: multiLineInput
        Flickable {
            id: flick
            property alias text: edit.text
            property alias lineCount: edit.lineCount
            readonly property Item editor: edit
            objectName: "textFieldFlick"
            contentWidth: width
            contentHeight: edit.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            activeFocusOnTab: false

            TextEdit {
                id: edit
                objectName: "textFieldInput"
                width: flick.width
                font: d.inputFont
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                color: root.enabled ? Theme.colors.textPrimary : Theme.colors.surfaceDisabledFg
                selectionColor: Theme.colors.withAlpha(Theme.colors.primary, 0.35)
                selectedTextColor: Theme.colors.textPrimary
                selectByMouse: true
                readOnly: root.readOnly
                inputMethodHints: root.inputMethodHints
                activeFocusOnTab: true
                onCursorRectangleChanged: {
                    if (cursorRectangle.y < flick.contentY)
                        flick.contentY = cursorRectangle.y
                    else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                        flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height
                }
                onTextChanged: {
                    if (root.maxLength > 0 && length > root.maxLength) {
                        remove(root.maxLength, length)
                        return
                    }
                    if (d.syncing)
                        return
                    root.text = text
                    root.edited(text)
                }
            }
        }
    }

    Component {
        id: clearButton
        Item {
            implicitWidth: pill.implicitWidth + 4
            implicitHeight: pill.implicitHeight
            AppClearPillButton {
                id: pill
                objectName: "textFieldClearButton"
                label: L10n.t.clear
                iconSize: 13
                padding: 6
                onTapped: root.clear()
            }
        }
    }

    Component {
        id: emptyBox
        Item { implicitWidth: 0; implicitHeight: 0 }
    }

    Component {
        id: errorRow
        Item {
            id: errorItem
            objectName: "textFieldErrorRow"
            // Taken once: a leaving row keeps its text while the next one fades in.
            property string shown: ""
            Component.onCompleted: shown = root.errorText
            implicitWidth: root.width
            implicitHeight: 6 + Math.max(errorIcon.height, errorText.implicitHeight)

            AppIcon {
                id: errorIcon
                y: 6 + 1
                icon: AppIcons.fromCodePoint(0xE4E2)
                size: 13
                color: Theme.colors.errorText
            }
            Text {
                id: errorText
                objectName: "textFieldErrorText"
                x: errorIcon.width + 4
                y: 6
                width: errorItem.width - x
                text: errorItem.shown
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.3
                font: KitFonts.interface(12, Font.Medium)
                color: Theme.colors.errorText
            }
        }
    }
}
