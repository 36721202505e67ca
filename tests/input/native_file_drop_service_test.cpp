#include "services/native_file_drop_service.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

// A zone whose state the test sets; hovers and drops are logged as "A hover", "B drop x,y".
struct FakeDropZone {
    QString name;
    QRectF rect;
    bool mounted = true;
    bool enabled = true;
    bool onTop = true;
};

class NativeFileDropTest : public ::testing::Test {
protected:
    NativeFileDropService service; // a fresh one per test, not the process's
    std::vector<std::shared_ptr<FakeDropZone>> zones;
    std::vector<NativeFileDropService::Registration> registrations;
    QStringList log;

    std::shared_ptr<FakeDropZone> add(const QString &name, QRectF rect)
    {
        auto zone = std::make_shared<FakeDropZone>(FakeDropZone{name, rect});
        zones.push_back(zone);
        NativeFileDropZoneRegistration r;
        r.isMounted = [zone] { return zone->mounted; };
        r.isEnabled = [zone] { return zone->enabled; };
        r.isOnCurrentRoute = [zone] { return zone->onTop; };
        r.globalRect = [zone]() -> std::optional<QRectF> {
            if (!zone->mounted)
                return std::nullopt;
            return zone->rect;
        };
        r.onHover = [this, name](bool on) { log.append(name + (on ? " hover" : " unhover")); };
        r.onDrop = [this, name](const QStringList &files) { log.append(name + " drop " + files.join(',')); };
        registrations.push_back(service.registerZone(r));
        return zone;
    }
    void send(const QString &type, QVariant x = 0, QVariant y = 0, QVariantList paths = {"/tmp/a.png"})
    {
        QVariantMap event{{"type", type}, {"paths", paths}};
        if (x.isValid())
            event.insert("x", x);
        if (y.isValid())
            event.insert("y", y);
        service.handleNativeDropEvent(event);
    }
    QStringList take() { return std::exchange(log, {}); }
};

TEST_F(NativeFileDropTest, TheInnermostZoneWinsAndTheNewerOneBetweenEquals)
{
    add("outer", QRectF(0, 0, 400, 400));
    add("inner", QRectF(100, 100, 100, 100));
    send("enter", 150, 150);
    EXPECT_EQ(take(), QStringList{"inner hover"});
    send("update", 160, 160);
    EXPECT_TRUE(take().isEmpty());
    send("update", 50, 50);
    EXPECT_EQ(take(), (QStringList{"inner unhover", "outer hover"}));
    // The right and bottom edges lie outside.
    send("update", 200, 150);
    EXPECT_TRUE(take().isEmpty());
    send("drop", 199.5, 100);
    EXPECT_EQ(take(), (QStringList{"outer unhover", "inner drop /tmp/a.png"}));

    add("twin", QRectF(100, 100, 100, 100));
    send("drop", 150, 150);
    EXPECT_EQ(take(), QStringList{"twin drop /tmp/a.png"});
}

TEST_F(NativeFileDropTest, OneEligibleZoneTakesEverythingTwoTakeNothingOutside)
{
    auto a = add("A", QRectF(0, 0, 100, 100));
    send("drop", 500, 500);
    EXPECT_EQ(take(), QStringList{"A drop /tmp/a.png"});
    send("drop", QVariant(), QVariant());
    EXPECT_EQ(take(), QStringList{"A drop /tmp/a.png"});
    send("drop", "10", 10); // a text coordinate removes the point only
    EXPECT_EQ(take(), QStringList{"A drop /tmp/a.png"});

    add("B", QRectF(200, 0, 100, 100));
    send("enter", 500, 500);
    EXPECT_TRUE(take().isEmpty());
    send("update", 50, 50);
    send("drop", 500, 500); // falls back to the zone under the drag
    EXPECT_EQ(take(), (QStringList{"A hover", "A unhover", "A drop /tmp/a.png"}));
}

TEST_F(NativeFileDropTest, ZonesThatCannotTakeFilesAreNeverTargets)
{
    struct DropIneligibleCase {
        const char *why;
        std::function<void(FakeDropZone &)> spoil;
    };
    const std::vector<DropIneligibleCase> cases = {
        {"disabled", [](FakeDropZone &z) { z.enabled = false; }},
        {"covered by a dialog", [](FakeDropZone &z) { z.onTop = false; }},
        {"unmounted", [](FakeDropZone &z) { z.mounted = false; }},
        {"one pixel wide", [](FakeDropZone &z) { z.rect.setWidth(1); }},
        {"not laid out", [](FakeDropZone &z) { z.rect = QRectF(); }},
    };
    for (const DropIneligibleCase &c : cases) {
        NativeFileDropService fresh;
        auto zone = std::make_shared<FakeDropZone>(FakeDropZone{"Z", QRectF(0, 0, 100, 100)});
        NativeFileDropZoneRegistration r;
        r.isMounted = [zone] { return zone->mounted; };
        r.isEnabled = [zone] { return zone->enabled; };
        r.isOnCurrentRoute = [zone] { return zone->onTop; };
        r.globalRect = [zone]() -> std::optional<QRectF> { return zone->rect; };
        bool dropped = false;
        r.onDrop = [&](const QStringList &) { dropped = true; };
        fresh.registerZone(r);
        c.spoil(*zone);
        EXPECT_FALSE(fresh.resolveTarget(QPointF(0.5, 0.5))) << c.why;
        fresh.handleNativeDropEvent(QVariantMap{{"type", "drop"}, {"x", 0.5}, {"y", 0.5}, {"paths", QVariantList{"/f"}}});
        EXPECT_FALSE(dropped) << c.why;
    }
}

TEST_F(NativeFileDropTest, AZoneSpoiledDuringTheDragGetsNothingAtDropTime)
{
    auto a = add("A", QRectF(0, 0, 100, 100));
    add("B", QRectF(200, 0, 100, 100));
    add("C", QRectF(400, 0, 50, 50));
    send("enter", 50, 50);
    a->enabled = false;
    send("drop", 500, 500);
    EXPECT_EQ(take(), (QStringList{"A hover", "A unhover"}));

    a->enabled = true;
    send("enter", 50, 50);
    a->onTop = false; // a dialog opened over it
    send("drop", 50, 50);
    EXPECT_EQ(take(), (QStringList{"A hover", "A unhover"}));
}

TEST_F(NativeFileDropTest, MalformedEventsAndUnusablePaths)
{
    add("A", QRectF(0, 0, 100, 100));
    service.handleNativeDropEvent(QVariant("drop"));
    service.handleNativeDropEvent(QVariantMap{{"x", 1}, {"y", 1}});
    send("wiggle", 10, 10);
    EXPECT_TRUE(take().isEmpty());

    send("enter", 10, 10);
    send("drop", 10, 10, QVariantList{"", QVariant()});
    EXPECT_EQ(take(), (QStringList{"A hover", "A unhover"}));
    EXPECT_FALSE(service.hovered());
    service.handleNativeDropEvent(QVariantMap{{"type", "drop"}, {"x", 1}, {"y", 1}, {"paths", "/not/a/list"}});
    EXPECT_TRUE(take().isEmpty());
    send("drop", 10, 10, QVariantList{"", "/x", "/y"});
    EXPECT_EQ(take(), QStringList{"A drop /x,/y"});
}

TEST_F(NativeFileDropTest, AZoneRemovedWhileHoveredIsNotTold)
{
    add("A", QRectF(0, 0, 100, 100));
    send("enter", 10, 10);
    take();
    service.unregisterZone(registrations.front());
    EXPECT_FALSE(service.hovered());
    send("leave");
    send("drop", 10, 10);
    EXPECT_TRUE(take().isEmpty());
}

} // namespace
