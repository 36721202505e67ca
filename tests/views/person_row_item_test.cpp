// A person's row as lists build it: from QML, with plain values or a user record.
#include "config/motion_policy.h"
#include "config/theme.h"
#include "l10n/app_localizations.h"
#include "services/app_image_loader.h"
#include "models/user.h"
#include "views/common/accent_name_rules.h"
#include "views/common/person_row_item.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QImage>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
// Answers every GET with a small blue PNG, except paths with "missing" (404).
class PersonRowBadgeServer : public QObject {
public:
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int requests() const { return m_requests; }

    PersonRowBadgeServer()
    {
        QImage blue(16, 16, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        blue.save(&buffer, "PNG");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    if (!request.contains("\r\n\r\n"))
                        return;
                    ++m_requests;
                    const bool missing = request.contains("missing");
                    const QByteArray body = missing ? QByteArray() : m_png;
                    socket->write((missing ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n")
                                  + QByteArray("Content-Length: ") + QByteArray::number(body.size())
                                  + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }

private:
    QTcpServer m_server;
    QByteArray m_png;
    int m_requests = 0;
};

QImage paintedRow(PersonRowItem *row)
{
    QImage image(int(row->width()), int(row->height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    row->paint(&painter);
    return image;
}

class PersonRowTest : public ::testing::Test {
protected:
    void SetUp() override { engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml")); }

    std::unique_ptr<PersonRowItem> create(const QByteArray &body, const QVariantMap &initial = {})
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Korvel\nPersonRow { width: 320; height: 56\n" + body + "\n}", QUrl());
        std::unique_ptr<QObject> object(component.createWithInitialProperties(initial));
        EXPECT_TRUE(object) << qPrintable(component.errorString());
        auto *row = qobject_cast<PersonRowItem *>(object.get());
        if (row)
            object.release();
        return std::unique_ptr<PersonRowItem>(row);
    }

    static QQuickItem *dotOf(PersonRowItem *row) { return row->findChild<QQuickItem *>(QStringLiteral("statusDot")); }

    QQmlEngine engine;
};
} // namespace

TEST_F(PersonRowTest, PlainValuesGiveInitialDotNameAndBadges)
{
    auto row = create(R"(
        name: "  émile"
        showStatus: true
        status: "dnd"
        accentColor: "#2563eb"
        roles: [{ name: "mentor", showBadge: true, color: "#2563eb" }, { name: "Helper", showBadge: true },
                { name: "Hidden", showBadge: false }, { name: "Tutor", showBadge: true }, { name: "Zed", showBadge: true },
                { name: "Yak", showBadge: true }])");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->shownInitial(), QStringLiteral("É"));
    EXPECT_EQ(row->shownBadgeLetters(), QStringList({"M", "H", "T"}));
    EXPECT_EQ(row->remainingBadges(), 2) << "the hidden role is not counted";
    EXPECT_EQ(row->shownNameColor(),
              AccentNameRules().nameColor(QColor("#2563eb"), Theme::instance().palette().contrastSurface()));
    QQuickItem *dot = dotOf(row.get());
    ASSERT_TRUE(dot);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(dot->property("status").toString(), QStringLiteral("dnd"));
    // The dot sits on the avatar's lower right edge; the name starts right of the avatar.
    const QRectF avatar = row->avatarRect();
    EXPECT_NEAR(dot->x() + dot->width(), avatar.right() + 1, 0.01);
    EXPECT_NEAR(dot->y() + dot->height(), avatar.bottom() + 1, 0.01);
    EXPECT_GT(row->nameRect().left(), avatar.right());
    EXPECT_EQ(row->pictureStatus(), AppNetworkImage::Status::Empty);

    row->setProperty("showStatus", false);
    EXPECT_FALSE(dot->isVisible());
}

TEST_F(PersonRowTest, UserRecordFillsWhatTheCallerLeavesOut)
{
    const User user = User::fromJson(QJsonObject{{"id", "9007199254740993"},
                                                 {"username", "zara"},
                                                 {"display_name", "Zara Q"},
                                                 {"status", "idle"}});
    auto row = create("showStatus: true", {{"user", QVariant::fromValue(user)}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->shownInitial(), QStringLiteral("Z"));
    EXPECT_EQ(row->shownStatus(), QStringLiteral("idle"));
    EXPECT_FALSE(row->deleted());

    const User gone = User::fromJson(QJsonObject{{"id", "5"}, {"username", "x"}, {"is_deleted", true}, {"avatar_url", "file:///a.png"}});
    row->setProperty("user", QVariant::fromValue(gone));
    EXPECT_TRUE(row->deleted());
    EXPECT_FALSE(dotOf(row.get())->isVisible()) << "a deleted account shows no presence";
    EXPECT_EQ(row->pictureStatus(), AppNetworkImage::Status::Empty) << "a deleted account loads no picture";
}

TEST_F(PersonRowTest, PictureLoadsThroughTheCacheAndIsPaintedRound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage face(64, 64, QImage::Format_RGB32);
    face.fill(Qt::red);
    ASSERT_TRUE(face.save(dir.filePath("face.png")));

    auto row = create("name: \"Ann\"");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->pictureStatus(), AppNetworkImage::Status::Empty);
    const qsizetype items = row->childItems().size();
    row->setProperty("avatarUrl", QUrl::fromLocalFile(dir.filePath("face.png")).toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->pictureStatus() == AppNetworkImage::Status::Ready; }, 5000));
    EXPECT_EQ(row->childItems().size(), items) << "the picture is painted, not an item of its own";

    const QRectF avatar = row->avatarRect();
    QImage painted = paintedRow(row.get());
    EXPECT_EQ(painted.pixelColor(avatar.center().toPoint()), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor((avatar.topLeft() + QPointF(1, 1)).toPoint()).alpha(), 0) << "round, not square";

    // Another row of the same picture takes it from the cache at once, in a single refresh.
    auto again = create("name: \"Ann\"");
    ASSERT_TRUE(again);
    QSignalSpy refreshed(again.get(), &PersonRowItem::appearanceChanged);
    again->setProperty("avatarUrl", QUrl::fromLocalFile(dir.filePath("face.png")).toString());
    EXPECT_EQ(again->pictureStatus(), AppNetworkImage::Status::Ready);
    EXPECT_EQ(refreshed.count(), 1);

    // A missing file leaves the initial on the person's disc.
    row->setProperty("avatarUrl", QUrl::fromLocalFile(dir.filePath("none.png")).toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->pictureStatus() == AppNetworkImage::Status::Error; }, 5000));
    painted = paintedRow(row.get());
    EXPECT_EQ(painted.pixelColor((avatar.center() + QPointF(avatar.width() * 0.4, 0)).toPoint()),
              Theme::instance().palette().primary);
}

TEST_F(PersonRowTest, BadgePicturesAndTooltips)
{
    PersonRowBadgeServer server;
    ASSERT_TRUE(server.listen());
    QTemporaryDir cache;
    AppImageLoader::setCacheDirectory(cache.path());
    AppLocalizations::load(QStringLiteral("en"));
    auto row = create(QStringLiteral(R"(
        name: "Ann"
        roles: [{ name: "Mentor", description: "Guides newcomers", showBadge: true, iconUrl: "%1/badge.png" },
                { name: "Helper", showBadge: true, iconUrl: "%1/missing.png" },
                { name: "Tutor", showBadge: true, iconUrl: "ftp://example.com/t.png" },
                { name: "Zed", showBadge: true }, { name: "Yak", showBadge: true }])")
                          .arg(server.base())
                          .toUtf8());
    ASSERT_TRUE(row);
    const QList<QRectF> rects = row->badgeRects();
    ASSERT_EQ(rects.size(), 4) << "three badges and the pill";
    const QPoint insideHelper = rects[1].topLeft().toPoint() + QPoint(3, 3);
    EXPECT_EQ(paintedRow(row.get()).pixelColor(insideHelper).alpha(), 0) << "a raster picture draws nothing while it loads";
    // The failed picture falls back to the letter face; the ftp address never loads.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests() == 2 && paintedRow(row.get()).pixelColor(insideHelper).alpha() != 0; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->badgePicturesShown() == QList<bool>({true, false, false}); }, 5000));
    const QImage painted = paintedRow(row.get());
    EXPECT_EQ(painted.pixelColor(rects[0].center().toPoint()), QColor(Qt::blue)) << "the role's picture";
    EXPECT_EQ(painted.pixelColor(rects[0].topLeft().toPoint()).alpha(), 0) << "in a rounded square";
    EXPECT_EQ(row->shownBadgeLetters(), QStringList({"M", "H", "T"}));

    EXPECT_EQ(row->tooltipAt(rects[0].center()), QStringLiteral("Mentor \u2014 Guides newcomers"));
    EXPECT_EQ(row->tooltipAt(rects[1].center()), QStringLiteral("Helper"));
    EXPECT_EQ(row->tooltipAt(rects[3].center()), QStringLiteral("2 more badges"));
    EXPECT_EQ(row->tooltipAt(row->avatarRect().center()), QString());

    // Hovering a badge opens its tooltip and a tap closes it; a tap opens it again, and a tap
    // beside the badges closes it while leaving the tap to the list.
    QQuickWindow window;
    window.resize(320, 56);
    row->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint pill = rects[3].center().toPoint();
    QTest::mouseMove(&window, pill);
    EXPECT_EQ(row->tooltipText(), QStringLiteral("2 more badges"));
    QQuickItem *tip = row->findChild<QQuickItem *>(QStringLiteral("badgeTooltip"));
    ASSERT_TRUE(tip) << "made on the first tooltip";
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(QRectF(tip->position(), tip->size()), rects[3]) << "over the pill it explains";
    QTest::mouseClick(&window, Qt::LeftButton, {}, pill);
    EXPECT_EQ(row->tooltipText(), QString());
    QTest::mouseClick(&window, Qt::LeftButton, {}, pill);
    EXPECT_EQ(row->tooltipText(), QStringLiteral("2 more badges"));
    QTest::mouseClick(&window, Qt::LeftButton, {}, row->avatarRect().center().toPoint());
    EXPECT_EQ(row->tooltipText(), QString());
    EXPECT_TRUE(tip && !tip->isVisible());
    row->setParentItem(nullptr);
    AppLocalizations::load(QStringLiteral("uz"));
    AppImageLoader::setCacheDirectory({});
}

TEST_F(PersonRowTest, LongNameIsElidedWithinItsPlace)
{
    auto row = create(R"(name: "Abdurakhmonov Muhammadyusuf Shavkatovich Ibn Rustam Qodirovich")");
    ASSERT_TRUE(row);
    row->setWidth(200);
    const QImage painted = paintedRow(row.get());
    const QRectF name = row->nameRect();
    int inked = 0;
    for (int y = int(name.top()); y < int(name.bottom()); ++y) {
        for (int x = int(name.left()); x < painted.width(); ++x) {
            if (painted.pixelColor(x, y).alpha() == 0)
                continue;
            ++inked;
            EXPECT_LE(x, name.right() + 1) << "ink past the name's place at " << x;
        }
    }
    EXPECT_GT(inked, 0) << "the name is drawn";
}

TEST_F(PersonRowTest, WindowShowsWhatTheRowPaintsWithinItsPaintedPart)
{
    // A wide row paints only the box its avatar, name and badges cover, and what a window shows
    // of it is what the row paints.
    auto row = create(R"(
        name: "Ann"
        roles: [{ name: "Mentor", showBadge: true, color: "#2563eb" }, { name: "Helper", showBadge: true },
                { name: "Tutor", showBadge: true }, { name: "Zed", showBadge: true }])");
    ASSERT_TRUE(row);
    row->setWidth(480);
    const QRectF painted = row->paintedRect();
    EXPECT_TRUE(painted.contains(row->avatarRect()));
    for (const QRectF &badge : row->badgeRects())
        EXPECT_TRUE(painted.contains(badge));
    EXPECT_LE(painted.left(), row->nameRect().left());
    EXPECT_LT(painted.width(), 240) << "a short name leaves the rest of the row unpainted";
    QQuickItem *face = row->findChild<QQuickItem *>(QStringLiteral("personRowFace"));
    ASSERT_TRUE(face);
    EXPECT_EQ(QRectF(face->position(), face->size()), painted);

    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(480, 56);
    row->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        row->paint(&painter);
    }
    int worst = 0;
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor a = shown.pixelColor(x, y);
            const QColor b = expected.pixelColor(x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            inked += b != QColor(Qt::white);
        }
    }
    EXPECT_GT(inked, 0);
    EXPECT_LE(worst, 2) << "blending the face's picture may round an edge pixel, no more";
    row->setParentItem(nullptr);
}

TEST_F(PersonRowTest, MarkupInANameShowsLiterally)
{
    auto plain = create(R"(name: "Ann")");
    auto marked = create(R"(name: "<b>Ann</b>")");
    ASSERT_TRUE(plain && marked);
    // Laid out as rich text the tags would vanish and leave a name as wide as the plain one.
    EXPECT_GT(marked->implicitWidth(), plain->implicitWidth() + 20);
}

TEST_F(PersonRowTest, NewRowShowsItsDotAtOnceAndBlendsLaterChanges)
{
    MotionPolicy::setOverride(false);
    auto row = create(R"(
        name: "Ann"
        showStatus: true
        status: "dnd")");
    ASSERT_TRUE(row);
    QQuickItem *dot = dotOf(row.get());
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->property("progress").toDouble(), 1.0) << "no blend from offline when the row appears";
    EXPECT_EQ(dot->property("normalizedStatus").toString(), QStringLiteral("dnd"));
    row->setProperty("status", "idle");
    EXPECT_LT(dot->property("progress").toDouble(), 1.0) << "a change of the shown row blends";
    MotionPolicy::setOverride(std::nullopt);
}
