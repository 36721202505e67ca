// Frame times of the academy rail and of channel rows flung past the window, each next to bare
// Rectangle, Image and Text delegates in the same run (600 rendered frames each):
// - the rail of 300 academies with icons (local pictures, decoded at 120 px), unread badges on
//   every third and voice markers on every fifth, its list moved 300 px a frame;
// - 2,000 ChannelTile rows of every kind (text, voice with participants and limits, forum,
//   stage, private, unread, group chips, the selected row), moved 1,500 px a frame.
#include "flung_list.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

namespace {
constexpr int kIcons = 12;

// A few distinct icon pictures the rail's tiles share, as a real academy list would.
QStringList makeIcons(const QTemporaryDir &dir)
{
    QStringList urls;
    for (int i = 0; i < kIcons; ++i) {
        QImage image(256, 256, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(i * 360 / kIcons, 160, 200));
        QPainter painter(&image);
        painter.setBrush(QColor::fromHsv((i * 360 / kIcons + 180) % 360, 200, 120));
        painter.drawEllipse(48, 48, 160, 160);
        painter.end();
        const QString path = dir.filePath(QStringLiteral("icon_%1.png").arg(i));
        image.save(path);
        urls << QUrl::fromLocalFile(path).toString();
    }
    return urls;
}

std::string iconArray(const QStringList &urls)
{
    std::string out = "[";
    for (const QString &u : urls)
        out += "\"" + u.toStdString() + "\",";
    return out + "]";
}

// The rail in an item the flinging drives: contentY and contentHeight are its academy list's.
std::string railQml(const std::string &icons)
{
    return R"(
import QtQuick
import Korvel
Item {
    id: root
    property real contentY: 0
    property Flickable list: null
    readonly property real contentHeight: list ? list.contentHeight : 0
    readonly property var icons: )" + icons + R"(
    onContentYChanged: if (list) list.contentY = contentY
    function named(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = named(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    ListModel { id: rows; dynamicRoles: true }
    QtObject {
        id: state
        property int revision: 0
        function unreadFor(id) { return Number(id) % 3 === 0 ? Number(id) : 0 }
        function hasActiveVoice(id) { return Number(id) % 5 === 0 }
    }
    AcademySidebar {
        id: rail
        height: root.height
        academies: rows
        selectedAcademyId: "2"
        railState: state
        dmBadgeCount: 4
        displayName: "Bench"
        presenceStatus: "online"
    }
    Component.onCompleted: {
        for (let i = 1; i <= 300; ++i)
            rows.append({academyId: String(i), name: "Academy " + i,
                         academy: {id: String(i), name: "Academy " + i, iconUrl: icons[i % icons.length]}})
        list = named(rail, "railAcademyList")
    }
}
)";
}

std::string bareRailQml(const std::string &icons)
{
    return R"(
import QtQuick
ListView {
    readonly property var icons: )" + icons + R"(
    model: 300
    cacheBuffer: 360
    delegate: Item {
        id: row
        required property int index
        width: 72
        height: 56
        Rectangle {
            x: 12
            y: 4
            width: 48
            height: 48
            radius: 24
            color: "#23292E"
        }
        Image {
            x: 12
            y: 4
            width: 48
            height: 48
            sourceSize.width: 120
            sourceSize.height: 120
            source: row.ListView.view.icons[row.index % row.ListView.view.icons.length]
        }
        Text {
            x: 44
            y: 40
            text: row.index % 3 === 0 ? String(row.index) : ""
            font.pixelSize: 10
            font.bold: true
            color: "#FFFFFF"
        }
    }
}
)";
}

const char kTileList[] = R"(
import QtQuick
import Korvel
ListView {
    model: 2000
    delegate: ChannelTile {
        required property int index
        readonly property string kind: ["text", "voice", "text", "forum", "stage", "text", "queue"][index % 7]
        width: ListView.view.width
        channelId: String(1300000000000000000 + index)
        channelName: "channel-" + index
        channelType: kind
        topic: kind === "voice" && index % 2 === 0 ? "Study session " + index : ""
        isPrivate: index % 11 === 0
        groupName: index % 9 === 0 ? "Group " + index : ""
        groupId: index % 9 === 0 ? String(index) : ""
        userLimit: kind === "voice" && index % 3 === 0 ? 8 : 0
        isSelected: index === 5
        unreadCount: index % 4 === 0 ? index % 130 : 0
        voiceParticipantCount: kind === "voice" || kind === "stage" ? index % 4 : 0
        categoryIsPrivate: index % 13 === 0
        categoryName: "Category"
        canEdit: true
    }
}
)";

const char kBareTileList[] = R"(
import QtQuick
ListView {
    model: 2000
    delegate: Item {
        id: row
        required property int index
        width: ListView.view.width
        height: 44
        Rectangle {
            x: 0
            y: 2
            width: row.width
            height: 40
            radius: 12
            color: row.index === 5 ? "#3B444D" : "transparent"
        }
        Image {
            x: 12
            y: 12
            width: 20
            height: 20
            source: "qrc:/qt/qml/Korvel/none.png"
        }
        Text {
            x: 40
            y: 13
            text: "channel-" + row.index
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: "#C4CDD6"
        }
        Text {
            x: row.width - 30
            y: 15
            text: row.index % 4 === 0 ? String(row.index % 130) : ""
            font.pixelSize: 10
            font.bold: true
            color: "#FFFFFF"
        }
    }
}
)";

QTemporaryDir g_iconDir;
const std::string g_icons = iconArray(makeIcons(g_iconDir));

flung::Comparison g_rail{railQml(g_icons), bareRailQml(g_icons), QSize(72, 800), false, 300};
flung::Comparison g_tiles{kTileList, kBareTileList, QSize(260, 800), false, 1500};
FLUNG_LIST_BENCHMARKS(g_rail, BM_AcademyRail, BM_BareRail)
FLUNG_LIST_BENCHMARKS(g_tiles, BM_ChannelTiles, BM_BareTiles)
} // namespace

int main(int argc, char **argv)
{
    return flung::runComparisons(argc, argv,
                                 {{&g_rail, "BM_AcademyRail", "BM_BareRail", "academy rail:", "bare rail delegates:", 1.5},
                                  {&g_tiles, "BM_ChannelTiles", "BM_BareTiles", "channel tiles:", "bare tile delegates:", 1.5}});
}
