import QtQuick
import QtTest
import Korvel

// The modal frame outside any modal: header, footer and scaffold in their forms and states.
Item {
    id: frameTest
    width: 1280
    height: 800

    property int closes: 0
    property int primaries: 0
    property int secondaries: 0

    Component {
        id: headerComponent
        AppModalHeader {
            width: 480
            title: "Invite people"
        }
    }

    Component {
        id: leadingBadge
        Rectangle { objectName: "leadingBadge"; width: 24; height: 24; color: "teal" }
    }

    Component {
        id: footerComponent
        FocusScope {
            property alias footer: f
            width: 560
            height: f.implicitHeight
            focus: true
            AppModalFooter {
                id: f
                width: parent.width
                primaryLabel: "Save"
                primaryAction: function() { frameTest.primaries++ }
                secondaryAction: function() { frameTest.secondaries++ }
            }
        }
    }

    Component {
        id: scaffoldComponent
        AppModalScaffold {
            width: 480
            header: AppModalHeader { title: "Title"; isSheet: false; mobile: false }
            footer: AppModalFooter { primaryLabel: "OK"; primaryAction: function() {}; mobile: false }
            mobile: false
            Column {
                objectName: "body"
                Repeater {
                    model: 30
                    Rectangle { width: 50; height: 20; color: "transparent" }
                }
            }
        }
    }

    TestCase {
        name: "ModalFrame"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
            frameTest.closes = 0
            frameTest.primaries = 0
            frameTest.secondaries = 0
        }

        function cleanup() {
            TestHooks.setReduceMotion(false)
        }

        function test_header_close_button_by_presentation() {
            const dialog = createTemporaryObject(headerComponent, frameTest, { mobile: false, closeAction: function() { frameTest.closes++ } })
            const close = findChild(dialog, "headerCloseButton")
            verify(close.visible)
            compare(close.width, 36)
            mouseClick(close)
            compare(frameTest.closes, 1)

            const inert = createTemporaryObject(headerComponent, frameTest, { y: 100, closeDisabled: true,
                                                                       closeAction: function() { frameTest.closes++ } })
            const shown = findChild(inert, "headerCloseButton")
            verify(shown.visible)
            mouseClick(shown)
            compare(frameTest.closes, 1)

            const sheet = createTemporaryObject(headerComponent, frameTest, { isSheet: true })
            verify(!findChild(sheet, "headerCloseButton").visible)

            const phone = createTemporaryObject(headerComponent, frameTest, { mobile: true })
            compare(findChild(phone, "headerCloseButton").width, 44)
        }

        function test_header_subtitle_icon_and_leading() {
            const plain = createTemporaryObject(headerComponent, frameTest, { mobile: false })
            const subtitle = findChild(plain, "headerSubtitle")
            verify(!subtitle.visible)
            const withSubtitle = createTemporaryObject(headerComponent, frameTest, { mobile: false, subtitle: "Up to 10 people" })
            verify(findChild(withSubtitle, "headerSubtitle").visible)
            // An empty subtitle takes no room: only the close button sets the row's height.
            compare(plain.implicitHeight, 36)

            const icon = AppIcons.fromCodePoint(0xE4A6)
            const withIcon = createTemporaryObject(headerComponent, frameTest, { icon: icon })
            verify(findChild(withIcon, "headerIconCard").visible)
            const both = createTemporaryObject(headerComponent, frameTest, { icon: icon, leading: leadingBadge })
            verify(!findChild(both, "headerIconCard").visible)
            verify(findChild(both, "leadingBadge") !== null)
            compare(findChild(both, "headerTitle").mapToItem(both, 0, 0).x, 24 + 12)
        }

        function test_footer_arrangements() {
            const wide = createTemporaryObject(footerComponent, frameTest).footer
            wide.mobile = false
            const p = wide.primaryButton
            const s = wide.secondaryButton
            compare(p.x + p.width, wide.width)
            compare(s.x + s.width + 8, p.x)
            verify(p.width >= 88 && s.width >= 72)
            compare(p.height, 40)

            const sheet = createTemporaryObject(footerComponent, frameTest, { y: 100 }).footer
            sheet.isSheet = true
            fuzzyCompare(sheet.secondaryButton.width / sheet.primaryButton.width, 2 / 3, 0.001)
            compare(sheet.secondaryButton.x, 0)
            compare(sheet.primaryButton.x + sheet.primaryButton.width, sheet.width)
            compare(sheet.primaryButton.height, 44)

            const stacked = createTemporaryObject(footerComponent, frameTest, { y: 200 }).footer
            stacked.mobile = true
            stacked.stackOnMobile = true
            verify(stacked.primaryButton.y < stacked.secondaryButton.y)
            compare(stacked.primaryButton.width, stacked.width)
            compare(stacked.secondaryButton.width, stacked.width)
            stacked.primaryButton.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(stacked.secondaryButton.activeFocus, "Tab goes from primary down to secondary")
        }

        function test_footer_loading_and_disabled_colours() {
            const f = createTemporaryObject(footerComponent, frameTest).footer
            f.isDestructive = true
            verify(Qt.colorEqual(f.primaryButton.fillColor, Theme.colors.error))
            f.isLoading = true
            // Loading keeps the fill, shows the loader and takes no taps; secondary turns disabled.
            verify(Qt.colorEqual(f.primaryButton.fillColor, Theme.colors.error))
            verify(findChild(f, "footerLoader") !== null)
            mouseClick(f.primaryButton)
            mouseClick(f.secondaryButton)
            compare(frameTest.primaries, 0)
            compare(frameTest.secondaries, 0)
            verify(Qt.colorEqual(f.secondaryButton.labelColor, Theme.colors.surfaceDisabledFg))

            f.isLoading = false
            f.primaryAction = null
            verify(Qt.colorEqual(f.primaryButton.fillColor, Theme.colors.surfaceDisabledBg))
            verify(Qt.colorEqual(f.primaryButton.labelColor, Theme.colors.surfaceDisabledFg))
            f.primaryColor = "#7c3aed"
            f.primaryAction = function() { frameTest.primaries++ }
            verify(Qt.colorEqual(f.primaryButton.fillColor, Theme.colors.solidAccentFill("#7c3aed")))
            mouseClick(f.primaryButton)
            mouseClick(f.secondaryButton)
            compare(frameTest.primaries, 1)
            compare(frameTest.secondaries, 1)
        }

        function test_footer_autofocus_only_for_a_wide_harmless_enabled_primary() {
            const cases = [
                { props: { mobile: false, autofocusPrimary: true }, focused: true },
                { props: { mobile: false, autofocusPrimary: true, isSheet: true }, focused: false },
                { props: { mobile: true, autofocusPrimary: true }, focused: false },
                { props: { mobile: false, autofocusPrimary: true, isDestructive: true }, focused: false },
                { props: { mobile: false, autofocusPrimary: true, primaryAction: null }, focused: false },
                { props: { mobile: false }, focused: false },
            ]
            for (const c of cases) {
                const holder = createTemporaryObject(footerDirect, frameTest, c.props)
                holder.forceActiveFocus()
                compare(holder.footer.primaryButton.activeFocus, c.focused, JSON.stringify(c.props))
                holder.destroy()
            }
        }

        function test_scaffold_insets_scroll_and_dividers() {
            const s = createTemporaryObject(scaffoldComponent, frameTest)
            compare(s.header.x, 24)
            compare(s.header.y, 20)
            compare(s.header.width, 480 - 24 - 20)
            compare(s.footer.x, 24)
            compare(s.footer.width, 480 - 48)
            compare(s.height, s.implicitHeight)
            verify(!findChild(s, "headerDivider").visible)
            // Capped, the body takes what is left and scrolls; header and footer stay.
            s.height = 300
            verify(s.scrollView.height < 300)
            verify(s.scrollView.contentHeight > s.scrollView.height)
            compare(s.footer.y + s.footer.height + 20, 300)
            s.showDividers = true
            verify(findChild(s, "headerDivider").visible)
            verify(findChild(s, "footerDivider").visible)
            s.isSheet = true
            compare(s.header.y, 4)
        }

        function test_caller_texts_show_literally() {
            const markup = "<b>bold</b> <img src=\"file:///etc/passwd\">"
            const h = createTemporaryObject(headerComponent, frameTest, { title: markup, subtitle: markup })
            for (const name of ["headerTitle", "headerSubtitle"]) {
                compare(findChild(h, name).text, markup)
                compare(findChild(h, name).textFormat, Text.PlainText)
            }
            const f = createTemporaryObject(footerComponent, frameTest).footer
            f.primaryLabel = markup
            f.secondaryLabel = markup
            compare(f.primaryButton.text, markup)
            compare(f.secondaryButton.text, markup)
            const labels = [findChild(f.primaryButton, "buttonLabel"), findChild(f.secondaryButton, "buttonLabel")]
            for (const label of labels) {
                compare(label.text, markup)
                compare(label.textFormat, Text.PlainText)
            }
        }
    }

    // A footer whose initial properties decide its focus when first shown.
    Component {
        id: footerDirect
        FocusScope {
            property alias footer: inner
            property alias mobile: inner.mobile
            property alias autofocusPrimary: inner.autofocusPrimary
            property alias isSheet: inner.isSheet
            property alias isDestructive: inner.isDestructive
            property alias primaryAction: inner.primaryAction
            width: 560
            height: 60
            AppModalFooter {
                id: inner
                width: parent.width
                primaryLabel: "Save"
                primaryAction: function() {}
            }
        }
    }
}
