// The emoji tab's grid (the catalogue plus 5 academies of 50 custom emoji) flung past an
// offscreen window for 600 rendered frames, next to a bare GridView of Text emoji cells of the
// same count; then opening the full picker to its first rendered frame, next to a bare Popup
// holding a GridView. Both pairs run in the same process.
#include "flung_list.h"

#include "services/twemoji_service.h"

#include <QQuickRenderControl>

namespace {

// Catalogue emoji then custom emoji tags, as the grid's rows.
std::string rows()
{
    std::string out;
    for (const TwemojiItem *item : TwemojiService::all())
        out += "ListElement { emoji: \"" + item->emoji.toStdString() + "\"; isCustom: false }\n";
    for (int academy = 0; academy < 5; ++academy)
        for (int i = 0; i < 50; ++i)
            out += "ListElement { emoji: \"<:e" + std::to_string(academy) + "_" + std::to_string(i) + ":"
                 + std::to_string(1700000000000000000LL + academy * 100 + i) + ">\"; isCustom: true }\n";
    return out;
}

// A JS array of the first `count` catalogue emoji: as many distinct emoji as the picker's
// first screen shows (the recent list holds at most 36).
std::string firstEmoji(int count)
{
    std::string out = "[";
    for (const TwemojiItem *item : TwemojiService::all().mid(0, count))
        out += "\"" + item->emoji.toStdString() + "\",";
    return out + "]";
}

std::string kitGrid()
{
    return R"(
import QtQuick
import Korvel
KeyboardMediaGridView {
    id: grid
    property real contentY: 0
    readonly property real contentHeight: view.contentHeight
    onContentYChanged: view.contentY = contentY
    padding: 8
    minCellWidth: 44
    spacing: 4
    signature: "bench"
    model: ListModel {
)" + rows() + R"(
    }
    delegate: Item {
        id: slot
        required property int index
        required property string emoji
        required property bool isCustom
        width: grid.selection.cellWidth + grid.selection.spacing
        height: grid.selection.rowStride
        EmojiGridCell {
            width: grid.selection.cellWidth
            height: grid.selection.cellHeight
            emoji: slot.emoji
            isCustom: slot.isCustom
            highlighted: grid.selection.active && grid.selection.selectedIndex === slot.index
        }
    }
}
)";
}

std::string bareGrid()
{
    return R"(
import QtQuick
GridView {
    cellWidth: 53
    cellHeight: 53.5
    leftMargin: 8
    topMargin: 8
    model: ListModel {
)" + rows() + R"(
    }
    delegate: Item {
        required property string emoji
        width: 53
        height: 53.5
        Text {
            anchors.centerIn: parent
            text: emoji
            textFormat: Text.PlainText
            font.family: "Noto Color Emoji"
            font.pixelSize: 23
        }
    }
}
)";
}

const char kPicker[] = R"(
import QtQuick
import Korvel
Item {
    CustomEmojiPicker { width: 440; height: 520; stickersEnabled: true }
}
)";

std::string barePopup()
{
    return R"(
import QtQuick
import QtQuick.Controls
import Korvel
Item {
    Popup {
        visible: true
        width: 440
        height: 520
        GridView {
            anchors.fill: parent
            cellWidth: 53
            cellHeight: 53.5
            model: )" + firstEmoji(36) + R"(
            delegate: Text { required property string modelData; text: modelData; font.family: "Noto Color Emoji"; font.pixelSize: 23 }
        }
    }
}
)";
}

flung::Comparison g_grid{kitGrid(), bareGrid(), QSize(440, 520), true, 220};
FLUNG_LIST_BENCHMARKS(g_grid, BM_EmojiTabGrid, BM_BareTextGrid)

// One engine and one window for every opening, as in the client, where the module, its
// singletons and the window's glyph and texture caches exist long before a picker opens.
struct OpenScene {
    QQmlEngine engine;
    QQuickRenderControl control;
    QQuickWindow window{&control};
    QImage image{QSize(1280, 800), QImage::Format_ARGB32_Premultiplied};

    OpenScene()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        window.resize(1280, 800);
        window.setRenderTarget(QQuickRenderTarget::fromPaintDevice(&image));
        control.initialize();
    }
    void render()
    {
        control.polishItems();
        control.beginFrame();
        control.sync();
        control.render();
        control.endFrame();
    }
};

OpenScene &openScene()
{
    static OpenScene *scene = new OpenScene;
    return *scene;
}

// Milliseconds from creating the component to its first rendered frame.
double openToFirstFrame(const QByteArray &qml)
{
    OpenScene &scene = openScene();
    QElapsedTimer timer;
    timer.start();
    QQmlComponent component(&scene.engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/picker_open.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    root->setParentItem(scene.window.contentItem());
    root->setSize(QSizeF(1280, 800));
    QCoreApplication::processEvents();
    scene.render();
    const double ms = timer.nsecsElapsed() / 1e6;
    root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void runOpen(benchmark::State &state, const QByteArray &qml)
{
    openToFirstFrame(qml); // compiles the component once, untimed
    for (auto _ : state) {
        const double ms = openToFirstFrame(qml);
        if (ms < 0) {
            state.SkipWithError("did not load");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_OpenFullPicker(benchmark::State &state) { runOpen(state, QByteArray(kPicker)); }
void BM_OpenBarePopupGrid(benchmark::State &state) { runOpen(state, QByteArray::fromStdString(barePopup())); }
BENCHMARK(BM_OpenFullPicker)->Iterations(20)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBarePopupGrid)->Iterations(20)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    MotionPolicy::setOverride(false);
    AppFonts::registerStartupFonts();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<BenchRatio> ratios;
    if (!g_grid.kit.empty() && !g_grid.bare.empty()) {
        const flung::FrameStats bare = flung::medianOf(g_grid.bare);
        const flung::FrameStats kit = flung::medianOf(g_grid.kit);
        std::printf("\nframe times, median of the repetitions (%d frames, %.0f px a frame):\n", flung::kFrames, g_grid.step);
        std::printf("  %-30s mean %.3f ms, p95 %.3f ms\n", "bare Text grid:", bare.mean, bare.p95);
        std::printf("  %-30s mean %.3f ms, p95 %.3f ms\n", "emoji tab grid:", kit.mean, kit.p95);
        std::printf("  ratio: mean %.2fx, p95 %.2fx (target at most 1.50x)\n", kit.mean / bare.mean, kit.p95 / bare.p95);
        ratios.push_back({"BM_EmojiTabGrid/iterations:1/repeats:5/manual_time",
                          "BM_BareTextGrid/iterations:1/repeats:5/manual_time", 1.5});
    }
    ratios.push_back({"BM_OpenFullPicker/iterations:20/repeats:5/manual_time",
                      "BM_OpenBarePopupGrid/iterations:20/repeats:5/manual_time", 2.0});
    reporter.printRatios(ratios);
    benchmark::Shutdown();
    return 0;
}
