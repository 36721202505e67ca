// Frame times of a list of 10,000 rows flung past a desktop-sized window (1,500 px a frame for
// 600 rendered frames) with a pointer resting over the list, whose rows are switch tiles carried
// by the hover action bar host, next to the same rows without the host and with bare rectangle
// switches. Rows pass under the resting pointer every frame, so this measures what the host and
// the tile cost while rows are hovered and scrolled away.
#include "flung_list.h"

namespace {
const char kKitList[] = R"(
import QtQuick
import Korvel
ListView {
    // One bar component for every row, as a screen would declare it.
    Component {
        id: actionBar
        Rectangle {
            implicitWidth: 2 * 28 + 8
            implicitHeight: 34
            radius: 8
            color: "#2A3036"
            Row {
                x: 4; y: 3
                AppIconButton { size: 28; icon: AppIcons.menu; tooltip: "More" }
                AppIconButton { size: 28; icon: AppIcons.close; tooltip: "Remove" }
            }
        }
    }
    model: 10000
    delegate: HoverFloatingActionsHost {
        required property int index
        width: ListView.view.width
        height: tile.implicitHeight
        itemKey: String(1000000000000 + index)
        bar: actionBar
        AppSwitchTile {
            id: tile
            width: parent.width
            horizontalPadding: 16
            verticalPadding: 10
            title: "Setting " + index
            subtitle: "What this setting changes"
            value: index % 3 === 0
            onToggled: function(v) { value = v }
        }
    }
}
)";

const char kBareList[] = R"(
import QtQuick
ListView {
    model: 10000
    delegate: Rectangle {
        id: row
        required property int index
        width: ListView.view.width
        height: 58
        radius: 12
        color: "#2A3036"
        Text {
            x: 16
            y: 10
            width: parent.width - 100
            text: "Setting " + row.index
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Inter"
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: "#EFF3F2"
        }
        Text {
            x: 16
            y: 30
            width: parent.width - 100
            text: "What this setting changes"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Inter"
            font.pixelSize: 12
            color: "#A2ADB9"
        }
        Rectangle {
            x: parent.width - 60
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 26
            radius: 13
            color: row.index % 3 === 0 ? "#2BB673" : "#343C44"
            Rectangle {
                x: row.index % 3 === 0 ? 20 : 2
                y: 2
                width: 22
                height: 22
                radius: 11
                color: "#EFF3F2"
            }
        }
    }
}
)";

flung::Comparison g_rows{kKitList, kBareList, QSize(1280, 800), true};
FLUNG_LIST_BENCHMARKS(g_rows, BM_HostedSwitchTiles, BM_BareSwitchRows)
} // namespace

int main(int argc, char **argv)
{
    return flung::runComparison(argc, argv, g_rows, "BM_HostedSwitchTiles", "BM_BareSwitchRows",
                                "switch tiles in hover hosts:", "bare rows and switches:", 1.25);
}
