// Cost of typing into the composer: 1,000 key presses into MessageInput holding a 2,000-member,
// 300-channel context, next to the same presses into a bare TextArea, offscreen in the same run.
// Every press is a real key event through the window; the text is reset between iterations.
#include "config/motion_policy.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {
constexpr int kPresses = 1000;

const char kComposer[] = R"QML(
import QtQuick
import Korvel
Item {
    width: 600; height: 200
    property Item field: null
    MessageInput {
        id: input
        width: 600
        targetName: "#general"
        sendAction: function(text) { return true }
        typingAction: function() {}
        members: {
            const list = []
            for (let i = 0; i < 2000; ++i)
                list.push({ id: String(1000 + i), user_id: String(1000 + i), username: "member" + i,
                            displayName: "Member " + i, nickname: i % 3 === 0 ? "nick" + i : "" })
            return list
        }
        channels: {
            const list = []
            for (let i = 0; i < 300; ++i)
                list.push({ id: String(5000 + i), name: "channel-" + i, type: "text", academy_id: "1" })
            return list
        }
        Component.onCompleted: parent.field = findField(input)
        function findField(item) {
            if (item.objectName === "messageInputField")
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const f = findField(item.children[i])
                if (f)
                    return f
            }
            return null
        }
    }
}
)QML";

const char kBare[] = R"QML(
import QtQuick
import QtQuick.Controls.Basic
Item {
    width: 600; height: 200
    property Item field: area
    TextArea { id: area; width: 600; wrapMode: TextEdit.Wrap; textFormat: TextEdit.PlainText }
}
)QML";

void typeInto(benchmark::State &state, const char *qml)
{
    QQmlEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/composer_keys_bench.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        state.SkipWithError(component.errorString().toUtf8().constData());
        return;
    }
    QQuickWindow window;
    window.resize(640, 240);
    qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
    window.show();
    auto *field = root->property("field").value<QQuickItem *>();
    if (!field) {
        state.SkipWithError("no field");
        return;
    }
    field->forceActiveFocus();
    QCoreApplication::processEvents();
    const QString letters = QStringLiteral("hello @mem #chan ");
    for (auto _ : state) {
        for (int i = 0; i < kPresses; ++i) {
            const QChar c = letters.at(i % letters.size());
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&window, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&window, &release);
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        field->setProperty("text", QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["press"] = benchmark::Counter(kPresses, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BareTextAreaKeys(benchmark::State &state) { typeInto(state, kBare); }
BENCHMARK(BM_BareTextAreaKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComposerKeys(benchmark::State &state) { typeInto(state, kComposer); }
BENCHMARK(BM_ComposerKeys)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    if (std::none_of(args.begin(), args.end(), [](const char *a) { return std::string_view(a).starts_with("--benchmark_repetitions"); }))
        args.push_back(repetitions);
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    MotionPolicy::setOverride(true); // no animation runs between presses
    return runBenchmarksWithRatios(argc, argv, {{"BM_ComposerKeys/real_time", "BM_BareTextAreaKeys/real_time", 3.0}});
}
