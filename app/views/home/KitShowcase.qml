import QtQuick
import Korvel

// The home placeholder's strip of kit controls until the real screens use them: each button
// opens its overlay in this window, and the controls below work as they will in the screens.
Column {
    id: showcase

    property string lastResult: ""

    spacing: 12

    Flow {
        width: parent.width
        spacing: 8

        AppInfoChip {
            objectName: "showcaseDialog"
            label: "Dialog"
            icon: AppIcons.menu
            hasTap: true
            onTapped: AppDialog.confirm(showcase, "Leave the study group?",
                                        "You can join again from the academy's page.", "Leave",
                                        { isDestructive: true },
                                        function(result, dismissed) { showcase.lastResult = dismissed ? "dismissed" : String(result) })
        }
        AppInfoChip {
            objectName: "showcaseToast"
            label: "Toast"
            hasTap: true
            onTapped: AppToast.success(showcase, "Homework handed in")
        }
        AppPopupMenuButton {
            objectName: "showcaseMenu"
            tooltip: "Sort"
            icon: AppIcons.menu
            entries: [{ kind: "header", label: "Sort by" },
                      { value: "new", label: "Newest first" },
                      { value: "old", label: "Oldest first" }]
            onSelected: function(value) { showcase.lastResult = String(value) }
        }
        AppInfoChip {
            objectName: "showcasePicker"
            label: "Date & time"
            hasTap: true
            onTapped: AppDateTimePicker.show(showcase, 2, true, {}, function(result, dismissed) {
                showcase.lastResult = dismissed ? "dismissed" : result.tag
            })
        }
        AppInfoChip {
            objectName: "showcasePickPicture"
            label: "Pick a picture"
            hasTap: true
            onTapped: ImagePickFlow.pickCropAndCompress(showcase, CropShapes.Circle, "", function(path) {
                showcase.lastResult = path !== "" ? path : "cancelled"
            })
        }
        AppInfoChip {
            objectName: "showcaseAttachFiles"
            label: L10n.t.homeAttachFiles
            hasTap: true
            // Into the open channel, as the composer will.
            onTapped: AttachmentPickFlow.pickAndUpload(showcase, ChannelMessageSession.channels
                                                       ? ChannelMessageSession.channels.selectedChannelId : "", 10,
                                                       function(attachments) {
                showcase.lastResult = L10n.t.homeAttachedFiles(attachments.length)
            })
        }
        AppLoader { size: 24 }
    }

    PersonRow {
        width: parent.width
        height: 56
        name: "Zarina Karimova"
        showStatus: true
        status: "online"
        accentColor: "#2563eb"
        roles: [{ name: "Mentor", showBadge: true, color: "#2563eb" }, { name: "Helper", showBadge: true }]
    }

    AppSearchField {
        width: parent.width
        hintText: "Search members"
    }

    AppSwitchTile {
        width: parent.width
        title: "Lesson reminders"
        subtitle: "A notice ten minutes before a lesson starts"
        value: true
        onToggled: function(v) { value = v }
    }

    Text {
        objectName: "showcaseResult"
        visible: showcase.lastResult !== ""
        text: "Last answer: " + showcase.lastResult
        textFormat: Text.PlainText
        color: Theme.colors.textMuted
        font.family: Theme.font.family
        font.pixelSize: 12
    }
}
