// Frame times of a list of 10,000 rows flung past the window (the view moves 1,500 px a frame
// for 600 rendered frames, so every frame builds fresh rows) whose rows are made of the kit's
// icon card, info chips, press scale and staggered entrance, next to the same list drawn with
// bare rectangles and texts.
#include "flung_list.h"

namespace {
const char kKitList[] = R"(
import QtQuick
import Korvel
ListView {
    model: 10000
    delegate: StaggeredItemEntrance {
        id: row
        required property int index
        staggerIndex: index
        width: ListView.view.width
        height: 64
        AppInteractiveScale {
            anchors.fill: parent
            hasTap: true
            scaleDown: 0.98
            Rectangle {
                anchors.fill: parent
                anchors.margins: 4
                radius: 12
                color: Theme.colors.card
                AppIconCard {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    iconSize: 18
                    size: 40
                    icon: AppIcons.menu
                    hasTap: true
                    tooltip: "Open"
                }
                Text {
                    x: 64
                    y: 8
                    text: "Row " + row.index
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: Theme.colors.textPrimary
                }
                Row {
                    x: 64
                    y: 30
                    spacing: 6
                    AppInfoChip { label: (row.index * 7 % 100) + " online"; icon: AppIcons.close; fontSize: 11 }
                    AppInfoChip { label: "Teacher"; fontSize: 11; hasTap: true }
                }
            }
        }
    }
}
)";

const char kBareList[] = R"(
import QtQuick
ListView {
    model: 10000
    delegate: Item {
        id: row
        required property int index
        width: ListView.view.width
        height: 64
        Rectangle {
            anchors.fill: parent
            anchors.margins: 4
            radius: 12
            color: "#2A3036"
            Rectangle {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 8
                color: "#343C44"
                Text {
                    anchors.centerIn: parent
                    text: "\uE2F0"
                    font.family: "PhosphorBold"
                    font.pixelSize: 18
                    color: "#A2ADB9"
                }
            }
            Text {
                x: 64
                y: 8
                text: "Row " + row.index
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: "#EFF3F2"
            }
            Row {
                x: 64
                y: 30
                spacing: 6
                Rectangle {
                    width: chipRow.implicitWidth + 16
                    height: chipRow.implicitHeight + 8
                    radius: height / 2
                    color: "#343C44"
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 4
                        Text { text: "\uE4F6"; font.family: "PhosphorBold"; font.pixelSize: 12; color: "#A2ADB9" }
                        Text {
                            text: (row.index * 7 % 100) + " online"
                            textFormat: Text.PlainText
                            font.family: "Inter"
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: "#C6D0CF"
                        }
                    }
                }
                Rectangle {
                    width: teacher.implicitWidth + 16
                    height: teacher.implicitHeight + 8
                    radius: height / 2
                    color: "#343C44"
                    Text {
                        id: teacher
                        anchors.centerIn: parent
                        text: "Teacher"
                        textFormat: Text.PlainText
                        font.family: "Inter"
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: "#C6D0CF"
                    }
                }
            }
        }
    }
}
)";

flung::Comparison g_rows{kKitList, kBareList, QSize(480, 800), false};
FLUNG_LIST_BENCHMARKS(g_rows, BM_KitList, BM_BareList)
} // namespace

int main(int argc, char **argv)
{
    return flung::runComparison(argc, argv, g_rows, "BM_KitList", "BM_BareList", "kit rows:",
                                "bare rectangles and texts:", 1.5);
}
