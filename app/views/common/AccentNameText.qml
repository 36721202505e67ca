import QtQuick
import Korvel

// A person's name in their accent colour and name font, legible on the surface behind it: alone,
// followed by a plain suffix, or inside a template sentence whose name markers take the entries.
// Every piece is laid out from plain text; markup in a name shows literally.
Text {
    id: root

    property string name: ""
    property var user: undefined
    property string nameFont: ""
    property color accentColor: "transparent"
    property string suffix: ""
    property string templateText: ""
    // Each {name, user, nameFont, accentColor}.
    property var entries: []
    property color fallbackColor: Theme.colors.primaryText
    property color surfaceColor: Theme.colors.contrastSurface

    function accentOf(entry) {
        if (entry.accentColor !== undefined && entry.accentColor.a > 0)
            return entry.accentColor
        if (entry.user)
            return entry.user.primaryAccentColor
        return undefined
    }
    function styled(entry) {
        const accent = accentOf(entry)
        const fontId = entry.nameFont ? entry.nameFont : (entry.user ? entry.user.nameFont : "")
        return {
            name: entry.name,
            color: accent === undefined ? root.fallbackColor : AccentNameRules.nameColor(accent, root.surfaceColor),
            fontFamily: fontId ? Theme.nameFont(fontId, root.font).family : ""
        }
    }
    readonly property var self: ({name: root.name, user: root.user, nameFont: root.nameFont,
                                  accentColor: root.accentColor.a > 0 ? root.accentColor : undefined})
    readonly property var selfStyle: styled(self)
    readonly property bool plainName: templateText === "" && suffix === ""

    font.pixelSize: 14
    font.weight: plainName ? 600 : 400
    font.family: plainName && selfStyle.fontFamily !== "" ? selfStyle.fontFamily : Theme.font.family
    color: plainName ? selfStyle.color : fallbackColor
    textFormat: plainName ? Text.PlainText : Text.StyledText
    text: {
        if (templateText !== "")
            return AccentNameRules.markup(templateText, (entries || []).map(e => styled(e)))
        if (suffix !== "")
            return AccentNameRules.suffixed(selfStyle.name, selfStyle.color, selfStyle.fontFamily, suffix)
        return name
    }
}
