import QtQuick
import Korvel

// The search box of filterable lists: a search icon, one line of input and a clear button. The
// first Escape empties the box (or runs `clearHandler`), the second one leaves it. The caller
// owns the text: it binds `text` or listens to `edited`.
Item {
    id: root

    property string text: ""
    property string hintText: ""
    // Label of the clear button; empty: "Clear search".
    property string clearTooltip: ""
    property real fontSize: 13
    property var fillColor: undefined
    property var boxShadow: []
    property var icon: AppIcons.fromCodePoint(0xE30C)
    property var iconColor: undefined
    property var focusedIconColor: undefined
    property bool showClearButton: true
    property bool autofocus: false
    // Replaces the default clearing (emptying the text and `edited("")`) when set.
    property var clearHandler: null
    // Sees every key event of the input first: function (event) returning true when it handled it.
    property var keyHandler: null
    // Mobile-class window: no hover tracking.
    property bool mobile: ScreenSize.isMobile(Window.width, Window.height)

    signal edited(string text)
    signal submitted(string text)

    readonly property Item input: field
    readonly property bool focused: field.activeFocus
    readonly property bool hovered: !mobile && hover.hovered
    readonly property color fill: AppInputStyle.fill(Theme.colors, fillColor, true, focused, hovered, false)
    readonly property bool isClearShown: showClearButton && text !== ""

    function clear() {
        AppHaptics.selection()
        if (typeof root.clearHandler === "function") {
            root.clearHandler()
            return
        }
        root.text = ""
        root.edited("")
    }
    function forceInputFocus() { field.forceActiveFocus() }

    implicitWidth: 240
    implicitHeight: 40

    CardShadow {
        visible: root.boxShadow.length > 0
        radius: 12
        shadows: root.boxShadow
    }

    Rectangle {
        id: box
        objectName: "searchFieldBox"
        anchors.fill: parent
        radius: 12
        antialiasing: true
        color: root.fill
        Behavior on color {
            enabled: !Theme.motion.reduced
            ColorAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
        }
    }

    HoverHandler {
        id: hover
        enabled: !root.mobile
        cursorShape: Qt.IBeamCursor
    }
    TapHandler {
        objectName: "searchFieldTap"
        onTapped: field.forceActiveFocus()
    }

    AppIcon {
        id: leading
        objectName: "searchFieldIcon"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        icon: root.icon
        size: 16
        color: root.focused ? (root.focusedIconColor !== undefined && root.focusedIconColor !== null ? root.focusedIconColor : Theme.colors.icon)
                            : (root.iconColor !== undefined && root.iconColor !== null ? root.iconColor : Theme.colors.textMuted)
    }

    Text {
        objectName: "searchFieldHint"
        anchors.fill: field
        visible: root.text === "" && field.preeditText === ""
        text: root.hintText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        font: field.font
        color: Theme.colors.textMuted
    }

    TextInput {
        id: field
        objectName: "searchFieldInput"
        x: leading.x + leading.width + 8
        width: clearSwitcher.x - x
        height: parent.height
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        selectByMouse: true
        activeFocusOnTab: true
        font: KitFonts.interface(root.fontSize, Font.Normal)
        color: Theme.colors.textPrimary
        cursorDelegate: Rectangle {
            width: 1.5
            color: Theme.colors.textPrimary
            visible: field.cursorVisible
        }
        selectionColor: Theme.colors.withAlpha(Theme.colors.primary, 0.35)
        selectedTextColor: Theme.colors.textPrimary
        inputMethodHints: Qt.ImhNoAutoUppercase
        EnterKey.type: Qt.EnterKeySearch
        text: root.text
        onTextChanged: if (root.text !== text) root.text = text
        onTextEdited: root.edited(text)
        onAccepted: root.submitted(text)
        Component.onCompleted: if (root.autofocus) forceActiveFocus()

        Keys.priority: Keys.BeforeItem
        Keys.onPressed: event => {
            if (typeof root.keyHandler === "function" && root.keyHandler(event)) {
                event.accepted = true
                return
            }
            if (event.key !== Qt.Key_Escape || event.isAutoRepeat)
                return
            if (root.text !== "") {
                root.clear()
                event.accepted = true
            } else if (field.activeFocus) {
                field.focus = false
                event.accepted = true
            }
        }
        Keys.onReleased: event => {
            if (typeof root.keyHandler === "function" && root.keyHandler(event))
                event.accepted = true
        }
    }

    AppAnimatedSwitcher {
        id: clearSwitcher
        x: parent.width - 12 - width
        anchors.verticalCenter: parent.verticalCenter
        width: implicitWidth
        height: implicitHeight
        key: root.isClearShown ? "app_search_clear" : "app_search_clear_empty"
        sourceComponent: root.isClearShown ? clearButton : emptyBox
        transition: AppSpatialTransition.scaleFade(0.8)
        alignment: Qt.AlignCenter
        duration: Theme.motion.duration(150)
    }

    Component {
        id: clearButton
        AppClearPillButton {
            objectName: "app_search_clear"
            label: root.clearTooltip !== "" ? root.clearTooltip : L10n.t.clearSearch
            iconSize: 14
            padding: 4
            onTapped: root.clear()
        }
    }
    Component {
        id: emptyBox
        Item { objectName: "app_search_clear_empty"; implicitWidth: 0; implicitHeight: 0 }
    }
}
