#include "config/app_fonts.h"
#include "config/theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {
// One small scene per theme: surfaces with the three text colours, status texts, the icons in
// each weight, icon buttons and a name in a name font.
const char kScene[] = R"QML(
import QtQuick
import Korvel

Rectangle {
    width: 760; height: 460
    color: Theme.colors.background
    readonly property var c: Theme.colors
    readonly property var icons: [0xE2F0, 0xE44A, 0xE4F6, 0xE30C, 0xE17E, 0xE7B4, 0xE324, 0xE288]

    Column {
        x: 16; y: 14; spacing: 10
        Row {
            spacing: 12
            Text { text: Theme.name; color: c.textPrimary; font: Theme.text.headlineSmall.font; textFormat: Text.PlainText }
            Text { text: Theme.subtitleOf(Theme.name) + " · " + Theme.tagOf(Theme.name); color: c.textSecondary
                   font: Theme.text.bodySmall.font; anchors.baseline: parent.children[0].baseline; textFormat: Text.PlainText }
        }
        Grid {
            columns: 5; spacing: 8
            Repeater {
                model: [["backgroundTertiary", c.backgroundTertiary], ["backgroundSecondary", c.backgroundSecondary],
                        ["background", c.background], ["backgroundRaised", c.backgroundRaised],
                        ["backgroundFloating", c.backgroundFloating], ["surface", c.surface], ["cardNested", c.cardNested],
                        ["inputBg", c.inputBg], ["controlBg", c.controlBg], ["composerBg", c.composerBg]]
                Rectangle {
                    width: 138; height: 64; radius: 12; color: modelData[1]; border.color: c.border
                    Column {
                        x: 10; y: 8; spacing: 2
                        Text { text: modelData[0]; width: 120; elide: Text.ElideRight; color: c.textPrimary; font: Theme.text.labelLarge.font; textFormat: Text.PlainText }
                        Text { text: "Secondary text"; color: c.textSecondary; font: Theme.text.bodySmall.font; textFormat: Text.PlainText }
                        Text { text: "Muted caption"; color: c.textMuted; font: Theme.text.labelSmall.font; textFormat: Text.PlainText }
                    }
                }
            }
        }
        Row {
            spacing: 14
            Repeater {
                model: [["Primary", c.primaryText], ["Accent", c.accentText], ["Success", c.successText],
                        ["Warning", c.warningText], ["Error", c.errorText], ["Info", c.infoText], ["Link", c.textLink]]
                Text { text: modelData[0]; color: modelData[1]; font: Theme.text.labelLarge.font; textFormat: Text.PlainText }
            }
            Rectangle {
                width: 92; height: 26; radius: 12; color: c.primary
                Text { anchors.centerIn: parent; text: "Button"; color: c.onPrimary; font: Theme.text.labelLarge.font; textFormat: Text.PlainText }
            }
            Rectangle {
                width: 72; height: 26; radius: 13; color: c.mentionBadgeBg
                Text { anchors.centerIn: parent; text: "12"; color: c.mentionBadgeText; font: Theme.text.labelLarge.font; textFormat: Text.PlainText }
            }
        }
        Repeater {
            model: [AppIcons.Thin, AppIcons.Light, AppIcons.Regular, AppIcons.Bold, AppIcons.Fill, AppIcons.Duotone]
            Row {
                property int weight: modelData
                spacing: 10
                Repeater {
                    model: icons
                    AppIcon { icon: AppIcons.fromCodePoint(modelData); iconStyle: weight; size: 22; color: c.textPrimary }
                }
                Rectangle { width: 20; height: 1; color: "transparent" }
                Repeater {
                    model: [c.primaryText, c.successText, c.warningText, c.errorText]
                    AppIcon { icon: AppIcons.fromCodePoint(0xE44A); iconStyle: weight; size: 22; color: modelData }
                }
            }
        }
        Row {
            spacing: 10
            Rectangle {
                width: 240; height: 44; radius: 12; color: c.surface
                Row {
                    anchors.centerIn: parent; spacing: 8
                    AppIconButton { icon: AppIcons.fromCodePoint(0xE30C); tooltip: "Search" }
                    AppIconButton { icon: AppIcons.fromCodePoint(0xE4F6); tooltip: "Close"; focus: true }
                    AppIconButton { icon: AppIcons.fromCodePoint(0xE4A6); tooltip: "Delete"; isDestructive: true }
                    AppIconButton { icon: AppIcons.fromCodePoint(0xE4A6); tooltip: "Delete"; isDestructive: true; focus: true }
                }
            }
            Rectangle {
                width: 270; height: 44; radius: 12; color: c.cardSelected
                Text { anchors.centerIn: parent; text: "Selected card · " + "Ada Lovelace"; color: c.textPrimary
                       font: Theme.nameFont("caveat", Theme.text.titleMedium.font); textFormat: Text.PlainText }
            }
            Rectangle {
                width: 150; height: 44; radius: 12; color: c.mentionBg
                Text { anchors.centerIn: parent; text: "@mention"; color: c.mentionText; font: Theme.text.labelLarge.font; textFormat: Text.PlainText }
            }
        }
    }
}
)QML";

QString previewDir()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../theme-previews")).absolutePath();
}
} // namespace

// Writes theme-previews/<index>_<name>.png for each theme and all_themes.png with all of them
// side by side, for a person to look at; checks each scene rendered in its own colours.
TEST(ThemeRender, RendersOneSceneForEveryTheme)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    ASSERT_TRUE(AppFonts::registerStartupFonts());
    QQmlEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl(QStringLiteral("qrc:/theme_scene.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();

    QQuickWindow window;
    window.resize(760, 460);
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root);
    auto *item = qobject_cast<QQuickItem *>(root.get());
    item->setParentItem(window.contentItem());
    window.show();

    ASSERT_TRUE(QDir().mkpath(previewDir()));
    QList<QImage> images;
    Theme &theme = Theme::instance();
    for (ThemeType type : allThemeTypes()) {
        theme.setType(type);
        QCoreApplication::processEvents();
        const QImage image = window.grabWindow();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixelColor(4, 4).rgb(), AppTheme::getColors(type).background.rgb()) << themeTypeName(type).toStdString();
        const QString file = QStringLiteral("%1/%2_%3.png").arg(previewDir()).arg(int(type), 2, 10, QLatin1Char('0')).arg(themeTypeName(type));
        EXPECT_TRUE(image.save(file));
        images << image;
    }
    theme.setType(kDefaultThemeType);

    const int cols = 3;
    const QSize cell = images.first().size() / 2;
    QImage sheet(cell.width() * cols, cell.height() * ((images.size() + cols - 1) / cols), QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < images.size(); ++i)
        painter.drawImage(QRect(QPoint((i % cols) * cell.width(), (i / cols) * cell.height()), cell), images[i]);
    painter.end();
    EXPECT_TRUE(sheet.save(previewDir() + QStringLiteral("/all_themes.png")));
}
