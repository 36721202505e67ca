// Frame times of a list of 10,000 people flung past the window (1,500 px a frame for 600
// rendered frames): each row a PersonRow with an avatar (initials; every fourth a picture), a
// ringed status dot, an accent-coloured name and a role badge row, next to the same rows drawn
// with bare images and texts.
#include "flung_list.h"

namespace {
const char kPeopleList[] = R"(
import QtQuick
import Korvel
ListView {
    model: 10000
    delegate: PersonRow {
        required property int index
        width: ListView.view.width
        height: 56
        avatarSize: 40
        name: "Person " + index
        avatarUrl: index % 4 === 0 ? "qrc:/qt/qml/Korvel/none.png" : ""
        showStatus: true
        status: ["online", "idle", "dnd", "offline"][index % 4]
        accentColor: Qt.hsla((index % 36) / 36, 0.6, 0.5, 1)
        badgeSize: 14
        roles: [{ name: "Mentor", showBadge: true, color: "#2563eb" }, { name: "Helper", showBadge: true }]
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
        height: 56
        Image {
            x: 12
            y: 8
            width: 40
            height: 40
            source: row.index % 4 === 0 ? "qrc:/qt/qml/Korvel/none.png" : ""
        }
        Text {
            x: 12
            y: 8
            width: 40
            height: 40
            text: "P"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "#EFF3F2"
        }
        Text {
            x: 64
            y: 8
            text: "Person " + row.index
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: "#EFF3F2"
        }
        Text {
            x: 64
            y: 32
            text: "M H"
            font.pixelSize: 11
            color: "#C6D0CF"
        }
    }
}
)";

flung::Comparison g_people{kPeopleList, kBareList, QSize(480, 800), false};
FLUNG_LIST_BENCHMARKS(g_people, BM_PeopleList, BM_BarePeopleList)
} // namespace

int main(int argc, char **argv)
{
    return flung::runComparison(argc, argv, g_people, "BM_PeopleList", "BM_BarePeopleList", "people rows:",
                                "bare images and texts:", 1.5);
}
