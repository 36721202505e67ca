// A person's row as lists build it: from QML, with plain values or a user record.
#include "config/theme.h"
#include "models/user.h"
#include "views/common/accent_name_rules.h"
#include "views/common/person_row_item.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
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
    EXPECT_EQ(row->picture(), nullptr) << "no picture item for a row without one";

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
    EXPECT_EQ(row->picture(), nullptr) << "a deleted account loads no picture";
}

TEST_F(PersonRowTest, PictureIsMadeOnNeedAndShownOnceLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage face(64, 64, QImage::Format_RGB32);
    face.fill(Qt::red);
    ASSERT_TRUE(face.save(dir.filePath("face.png")));

    auto row = create("name: \"Ann\"");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->picture(), nullptr);
    row->setProperty("avatarUrl", QUrl::fromLocalFile(dir.filePath("face.png")).toString());
    QQuickItem *picture = row->picture();
    ASSERT_TRUE(picture);
    ASSERT_TRUE(QTest::qWaitFor([picture] { return picture->isVisible(); }, 5000));
    EXPECT_EQ(picture->position(), row->avatarRect().topLeft());
    EXPECT_EQ(picture->size(), row->avatarRect().size());

    // A missing file leaves the initial on the person's disc.
    row->setProperty("avatarUrl", QUrl::fromLocalFile(dir.filePath("none.png")).toString());
    ASSERT_TRUE(QTest::qWaitFor([picture] { return picture->property("status").toInt() == 3; }, 5000));
    EXPECT_FALSE(picture->isVisible());
}
