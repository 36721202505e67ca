// 1,000 messages, each with a picture card and a document card, flung past an offscreen window
// for 600 frames, against bare Image and Text delegates of the same size. The pictures are
// given addresses that never load (no network in a bench), so both sides draw their stand-by
// face and the comparison measures the cards themselves.
#include "flung_list.h"

namespace {

const char kCardList[] = R"(
import QtQuick
import Korvel
ListView {
    model: 1000
    delegate: Item {
        id: row
        required property int index
        width: ListView.view.width
        height: list.height + 12
        AttachmentList {
            id: list
            y: 6
            width: 360
            keyPrefix: "msg_" + row.index
            entries: [
                { url: "local:/pictures/" + row.index + ".png", filename: "photo-" + row.index + ".png",
                  width: row.index % 2 ? 1920 : 1080, height: row.index % 2 ? 1080 : 1920, size: 482130 + row.index },
                { url: "https://files.invalid/docs/" + row.index + ".pdf", filename: "worksheet-" + row.index + ".pdf",
                  size: 120000 + row.index, content_type: "application/pdf" }
            ]
        }
    }
}
)";

const char kBareList[] = R"(
import QtQuick
ListView {
    model: 1000
    delegate: Item {
        id: row
        required property int index
        width: ListView.view.width
        height: (row.index % 2 ? 180 : 360) + 6 + 70 + 12
        Rectangle {
            y: 6
            width: row.index % 2 ? 320 : 202.5
            height: row.index % 2 ? 180 : 360
            radius: 12
            color: "#202830"
            Image { anchors.centerIn: parent; width: 48; height: 48; source: "" }
        }
        Rectangle {
            y: 6 + (row.index % 2 ? 180 : 360) + 6
            width: 320
            height: 70
            radius: 12
            color: "#1A2027"
            Rectangle { x: 12; y: 10; width: 46; height: 50; radius: 12; color: "#3A2020" }
            Text { x: 68; y: 16; text: "worksheet-" + row.index + ".pdf"; textFormat: Text.PlainText; font.pixelSize: 13; color: "#E0E6EC" }
            Text { x: 68; y: 38; text: "117.3 KB"; textFormat: Text.PlainText; font.pixelSize: 11; color: "#8A96A3" }
        }
    }
}
)";

flung::Comparison g_cards{kCardList, kBareList, QSize(400, 800), false, 1500};
FLUNG_LIST_BENCHMARKS(g_cards, BM_AttachmentCards, BM_BareAttachmentDelegates)
} // namespace

int main(int argc, char **argv)
{
    return flung::runComparison(argc, argv, g_cards, "BM_AttachmentCards", "BM_BareAttachmentDelegates",
                                "attachment cards:", "bare Image and Text delegates:", 1.5);
}
