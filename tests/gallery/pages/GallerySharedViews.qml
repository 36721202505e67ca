import QtQuick
import QtQuick.Layouts
import Korvel

// The shared domain views: avatars of each kind and size, dots in each status, names on dark and
// light surfaces in several fonts, badges, emoji at several sizes, the upload and file-security
// contents, the shared academies bar and the cropper on a still and an animated picture.
Item {
    id: page

    property bool compact: false
    readonly property var c: Theme.colors
    readonly property var sizes: compact ? [24, 40, 64] : [24, 32, 40, 64, 96]

    implicitHeight: column.implicitHeight + 48

    component Title: Text {
        width: column.width
        wrapMode: Text.Wrap
        color: page.c.textPrimary
        font: Theme.text.titleSmall.font
        textFormat: Text.PlainText
    }

    UploadProgressHolder { id: uploading; fallbackName: "lesson-notes.pdf"; fallbackSize: 2400000 }
    UploadProgressHolder { id: uploaded; fallbackName: "slides.pptx"; fallbackSize: 5200000 }
    Component.onCompleted: {
        uploading.update(1000000, 2400000, 2, 3, false, 1)
        uploaded.update(5200000, 5200000, 3, 3, true, 3)
    }

    Column {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        Title { text: "Avatars: initials, pictures, deleted, with presence" }
        Flow {
            width: column.width
            spacing: 12
            Repeater {
                model: page.sizes
                UserAvatar { required property int modelData; size: modelData; name: "Zarina"; showStatus: true; status: "online" }
            }
            UserAvatar { size: 40; name: "?"; showStatus: true; status: "idle" }
            UserAvatar { size: 40; name: "\u{1F1FA}\u{1F1FF} team"; showStatus: true; status: "dnd" }
            GroupAvatar { size: 40; name: "Data Science Club" }
            GroupAvatar { size: 24; name: "Data Science Club" }
            GroupAvatar { size: 56; name: "Chemistry"; editable: true; tappable: true; color: "#7C3AED"; editBadgeRingColor: page.c.surface }
            GroupAvatar { size: 56; name: ""; editable: true; tappable: true }
            GroupAvatar { size: 56; name: "Busy"; busy: true; editable: true }
        }

        Title { text: "Status dots: ringed and plain" }
        Row {
            spacing: 12
            Repeater {
                model: ["online", "idle", "dnd", "invisible", "offline"]
                Column {
                    required property string modelData
                    spacing: 4
                    StatusDot { size: 16; status: parent.modelData; ringed: true; ringColor: page.c.surface }
                    StatusDot { size: 16; status: parent.modelData }
                    Text { text: StatusDotRules.label(parent.modelData); textFormat: Text.PlainText; color: page.c.textMuted; font.pixelSize: 10 }
                }
            }
        }

        Title { text: "Accent names on dark and light surfaces" }
        Row {
            spacing: 12
            Repeater {
                model: [Theme.paletteOf("emeraldDark").surface, Theme.paletteOf("sageLight").surface]
                Rectangle {
                    required property color modelData
                    width: page.compact ? 160 : 260
                    height: 90
                    radius: 8
                    color: modelData
                    Column {
                        x: 10; y: 8; spacing: 4
                        AccentNameText { name: "Amelia"; accentColor: "#e11d48"; surfaceColor: parent.parent.modelData; fallbackColor: "#888888" }
                        AccentNameText { name: "Bekzod"; accentColor: "#1e293b"; nameFont: "lobster"; surfaceColor: parent.parent.modelData }
                        AccentNameText { templateText: "\uE000 and \uE001 are typing..."; surfaceColor: parent.parent.modelData
                                         fallbackColor: "#888888"
                                         entries: [{ name: "Ann", accentColor: "#22c55e" }, { name: "<b>Bob</b>", accentColor: "#f59e0b" }] }
                    }
                }
            }
        }

        Title { text: "Badges" }
        Flow {
            width: column.width
            spacing: 8
            RoleBadgeRow {
                roles: [{ name: "Mentor", showBadge: true, color: "#2563eb" }, { name: "Helper", showBadge: true, color: "#16a34a" },
                        { name: "Star", showBadge: true, color: "#f59e0b" }, { name: "Extra", showBadge: true }, { name: "More", showBadge: true }]
            }
            RoleBadgePill { role: ({ name: "VIP", color: "#a855f7", isPurchasable: true, priceEmeralds: 150, periodType: "monthly" }); showPrice: true }
            RoleBadgePill { role: ({ name: "Mod", color: "#0ea5e9" }); compact: true }
            UserBadgeRow { academyOwner: true; badgeSize: 18 }
            UserBadgeRow { newMember: true; badgeSize: 18 }
            UserBadgePill { kind: "owner"; label: L10n.t.academyOwner }
            UserBadgePill { kind: "new_member"; label: L10n.t.newToAcademyBadge }
            AcademyBadgeRow { academy: ({ isVerified: true, customBadge: "Official" }); badgeSize: 18 }
            AcademyVerifiedContextPill { academy: ({ isVerified: true, customBadge: "Official" }) }
            AcademyPopularityPill { score: 42 }
        }

        Title { text: "Emoji at several sizes" }
        Row {
            spacing: 10
            Repeater {
                model: [16, 24, 32, 48]
                Row {
                    required property int modelData
                    spacing: 4
                    AppEmoji { emoji: ":fire:"; size: parent.modelData }
                    AppEmoji { emoji: "heart"; size: parent.modelData }
                    AppEmoji { emoji: "\u{1F680}"; size: parent.modelData }
                    AppEmoji { emoji: "<:missing:42>"; size: parent.modelData }
                }
            }
        }

        Title { text: "Upload progress and file security" }
        Flow {
            width: column.width
            spacing: 16
            Rectangle {
                width: Math.min(column.width, 420); height: up1.implicitHeight + 40; radius: 16; color: page.c.surface
                FileUploadProgressContent { id: up1; x: 20; y: 20; width: parent.width - 40; progress: uploading; mobile: page.compact }
            }
            Rectangle {
                width: Math.min(column.width, 420); height: up2.implicitHeight + 40; radius: 16; color: page.c.surface
                FileUploadProgressContent { id: up2; x: 20; y: 20; width: parent.width - 40; progress: uploaded; mobile: page.compact }
            }
            Rectangle {
                width: Math.min(column.width, 440); height: sec.implicitHeight + 48; radius: 16; color: page.c.surface
                FileSecurityWarningContent { id: sec; x: 24; y: 24; width: parent.width - 48; fileName: "installer-setup.EXE"; mobile: page.compact }
            }
        }

        Title { text: "Shared academies" }
        Row {
            spacing: 16
            SharedAcademiesBar {
                width: page.compact ? column.width : 320
                academies: [{ id: "1", name: "Algebra Club", memberCount: 120 }, { id: "2", name: "Physics", memberCount: 1 },
                            { id: "1", name: "Algebra Club" }, { id: "3", name: "" }, { id: "4", name: "Chess" }]
            }
            SharedAcademiesBar {
                visible: !page.compact
                width: 320
                expanded: true
                academies: [{ id: "1", name: "Algebra Club", memberCount: 120 }, { id: "2", name: "Physics", memberCount: 1 },
                            { id: "3", name: "" }, { id: "4", name: "Chess" }]
            }
        }

        Title { text: "Image cropper: still and animated" }
        Flow {
            width: column.width
            spacing: 16
            Rectangle {
                width: Math.min(column.width, 430); height: still.implicitHeight; radius: 16; color: page.c.surface
                ImageCropperDialog { id: still; width: parent.width; sourcePath: ":/gallery/pages/data/cropper_still.png" }
            }
            Rectangle {
                width: Math.min(column.width, 430); height: animated.implicitHeight; radius: 16; color: page.c.surface
                ImageCropperDialog { id: animated; width: parent.width; shape: CropShapes.Banner; sourcePath: ":/gallery/pages/data/cropper_animated.gif" }
            }
        }
    }
}
