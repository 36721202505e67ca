import QtQuick
import Korvel

// "By continuing, you agree to our Terms of service and Privacy policy." as one centred
// paragraph; only the two link texts are tappable. The pages come from the public web site
// setting and open through the URL launcher; a refused launch shows nothing.
Text {
    id: root

    property real fontSize: 12.5
    readonly property color linkTextColor: Theme.colors.textPrimary
    readonly property color linkHoverColor: Theme.colors.primary

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
    }
    function linkMarkup(href, text) {
        const colour = root.hoveredLink === href ? root.linkHoverColor : root.linkTextColor
        return "<a href=\"" + href + "\" style=\"color:" + colour + "\"><u>" + escaped(text) + "</u></a>"
    }
    function open(link) {
        AppHaptics.selection()
        SignInRules.openLegalLink(link)
    }

    objectName: "legalFooter"
    // Our own message texts, escaped; the two links are fixed names, not addresses.
    textFormat: Text.StyledText
    text: escaped(L10n.t.byContinuingAgreePrefix) + linkMarkup("terms", L10n.t.termsOfServiceInAgreement)
          + escaped(L10n.t.andWord) + linkMarkup("privacy", L10n.t.privacyPolicyInAgreement)
          + escaped(L10n.t.byContinuingAgreeSuffix)
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    font: KitFonts.interface(fontSize, Font.Normal)
    color: Theme.colors.textSecondary
    linkColor: root.linkTextColor
    onLinkActivated: function(link) { root.open(link === "terms" ? SignInRules.Terms : SignInRules.Privacy) }

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
