#include "views/common/loader_geometry.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace G = LoaderGeometry;
namespace {
constexpr double kPi = std::numbers::pi;

QPointF pointAt(double radius, double angle) { return {std::cos(angle) * radius, std::sin(angle) * radius}; }

// A transparent box with the drawing of `paint` in it.
template <typename Paint> QImage render(QSize size, Paint paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p);
    p.end();
    return image;
}

const QColor kInk(0, 0, 255);
const QColor kTrack(255, 0, 0);
} // namespace

TEST(LoaderGeometry, SizesAndLabels)
{
    struct Stroke {
        double size, width;
    };
    for (const Stroke s : {Stroke{12, 1.85}, Stroke{14, 1.89}, Stroke{18, 2.43}, Stroke{24, 3.24}, Stroke{34, 3.6}, Stroke{26.7, 3.6}, Stroke{0, 1.85}})
        EXPECT_NEAR(G::defaultStrokeWidth(s.size), s.width, 1e-9) << s.size;

    struct Spark {
        std::optional<bool> show;
        double size;
        bool value, center, drawn;
    };
    for (const Spark s : {Spark{{}, 22, false, false, true}, Spark{{}, 21.9, false, false, false},
                          Spark{true, 10, false, false, true}, Spark{false, 40, false, false, false},
                          Spark{true, 40, true, false, false}, Spark{{}, 40, false, true, false}})
        EXPECT_EQ(G::sparkShown(s.show, s.size, s.value, s.center), s.drawn) << s.size;

    struct Label {
        double value;
        const char *text;
    };
    for (const Label l : {Label{0.42, "42%"}, Label{1.5, "100%"}, Label{-0.3, "0%"}, Label{0.125, "13%"}, Label{0, "0%"}, Label{NAN, "0%"}})
        EXPECT_EQ(G::valueText(l.value).toStdString(), l.text) << l.value;

    struct Taper {
        double side, q;
    };
    for (const Taper t : {Taper{10, 0.42}, Taper{12, 0.42}, Taper{24, 0.33}, Taper{36, 0.24}, Taper{60, 0.24}})
        EXPECT_NEAR(G::taper(t.side), t.q, 1e-12) << t.side;
}

TEST(LoaderGeometry, OrbitalPhases)
{
    const G::OrbitalFrame start = G::orbitalFrame(0);
    EXPECT_NEAR(start.head, -kPi / 2, 1e-12) << "the head starts at the top";
    EXPECT_NEAR(start.mainSweep, 0.22 * 2 * kPi, 1e-12);
    EXPECT_NEAR(start.breath, 0, 1e-12);
    const G::OrbitalFrame middle = G::orbitalFrame(0.5);
    EXPECT_NEAR(middle.breath, 1, 1e-12);
    EXPECT_NEAR(middle.head, kPi / 2, 1e-12);
    EXPECT_NEAR(middle.mainSweep, 0.41 * 2 * kPi, 1e-12);
    EXPECT_NEAR(middle.sparkTurn, -kPi / 4, 1e-12);
    EXPECT_NEAR(G::orbitalFrame(0.25).head, 0.36, 1e-12) << "wobbles ahead in the first half";
}

TEST(LoaderGeometry, CrescentTapersFromHeadToTail)
{
    const double r = 20, thickness = 4, sweep = kPi / 2, head = 0;
    const QPainterPath path = G::crescent({}, r, head, thickness, sweep, 0.3);
    EXPECT_TRUE(path.contains(pointAt(r, head)));
    EXPECT_TRUE(path.contains(pointAt(r + 1.8, head - 0.05))) << "thick at the head";
    EXPECT_FALSE(path.contains(pointAt(r + 1.8, head - sweep + 0.05))) << "thin at the tail";
    EXPECT_TRUE(path.contains(pointAt(r, head - sweep + 0.05)));
    EXPECT_TRUE(path.contains(pointAt(r, head) + QPointF(0, 1.5))) << "round head cap ahead of the head";
    EXPECT_FALSE(path.contains(pointAt(r, head + 0.3))) << "nothing beyond the cap";
    EXPECT_FALSE(path.contains(QPointF())) << "hollow centre";
}

TEST(LoaderGeometry, SparkIsAConcaveStar)
{
    EXPECT_TRUE(G::spark({}, 1.19, 0).isEmpty());
    const QPainterPath star = G::spark({}, 10, 0);
    EXPECT_TRUE(star.contains(QPointF(9, 0)));
    EXPECT_TRUE(star.contains(pointAt(3, kPi / 4)));
    EXPECT_FALSE(star.contains(pointAt(5, kPi / 4))) << "concave side between two tips";
    const QPainterPath turned = G::spark({}, 10, kPi / 4);
    EXPECT_TRUE(turned.contains(pointAt(9, kPi / 4)));
    EXPECT_FALSE(turned.contains(QPointF(9, 0)));
}

TEST(LoaderGeometry, RibbonsAndDots)
{
    EXPECT_DOUBLE_EQ(G::ribbon(0, 0.16).to, 0);
    EXPECT_DOUBLE_EQ(G::ribbon(1, 0.16).from, 1);
    const G::Span middle = G::ribbon(0.5, 0.16);
    EXPECT_LT(middle.from, 0.5) << "across the middle half way through";
    EXPECT_GT(middle.to, 0.5);
    EXPECT_NEAR(G::ribbon(0.16, 0.16).from, 0, 1e-12) << "the tail leaves the start after the lag";

    struct Lift {
        int dot;
        double t, lift;
    };
    for (const Lift l : {Lift{0, 0, 0}, Lift{0, 0.25, 4}, Lift{1, 0.41, 4}, Lift{2, 0.57, 4}, Lift{0, 0.75, 0}, Lift{2, 0, 0},
                         Lift{1, 0.1, 0}, Lift{0, 1.25, 4}})
        EXPECT_NEAR(G::dotLift(l.dot, l.t), l.lift, 1e-9) << "dot " << l.dot << " at " << l.t;
}

TEST(LoaderGeometry, OrbitalDrawing)
{
    const QSize box(40, 40);
    const G::OrbitalStyle base{kInk, kTrack, 4, {}, false};
    // A zero box draws nothing and does not fail.
    const QImage empty = render(box, [&](QPainter &p) { G::paintOrbital(p, QSizeF(0, 40), base, 0.18); });
    EXPECT_EQ(empty.pixelColor(20, 2).alpha(), 0);

    const QPoint top(20, 2), bottom(20, 37), centre(20, 20);
    auto drawn = [&](std::optional<double> value) {
        G::OrbitalStyle style = base;
        style.value = value;
        return render(box, [&](QPainter &p) { G::paintOrbital(p, box, style, 0.18); });
    };
    const QImage none = drawn(0);
    EXPECT_EQ(none.pixelColor(top).rgb(), kTrack.rgb()) << "value 0: the track only";
    EXPECT_EQ(none.pixelColor(bottom).rgb(), kTrack.rgb());
    EXPECT_EQ(drawn(-1).pixelColor(top).rgb(), kTrack.rgb());
    const QImage full = drawn(1.5);
    EXPECT_EQ(full.pixelColor(top).rgb(), kInk.rgb()) << "1.5 draws the full circle";
    EXPECT_EQ(full.pixelColor(bottom).rgb(), kInk.rgb());
    const QImage half = drawn(0.5);
    EXPECT_EQ(half.pixelColor(37, 20).rgb(), kInk.rgb()) << "clockwise from the top";
    EXPECT_EQ(half.pixelColor(2, 20).rgb(), kTrack.rgb());
    EXPECT_EQ(half.pixelColor(centre).alpha(), 0);

    // Tracks are drawn once and reused: another colour or pixel density gets its own.
    G::OrbitalStyle green = base;
    green.track = Qt::green;
    green.value = 0;
    EXPECT_EQ(render(box, [&](QPainter &p) { G::paintOrbital(p, box, green, 0.18); }).pixelColor(top).rgb(), QColor(Qt::green).rgb());
    QImage sharp(box * 2, QImage::Format_ARGB32_Premultiplied);
    sharp.setDevicePixelRatio(2);
    sharp.fill(Qt::transparent);
    {
        QPainter p(&sharp);
        G::paintOrbital(p, box, green, 0.18);
    }
    EXPECT_EQ(sharp.pixelColor(40, 4).rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(sharp.pixelColor(40, 74).rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(sharp.pixelColor(40, 40).alpha(), 0);
    EXPECT_EQ(sharp.pixelColor(40, 9).alpha(), 0) << "drawn at the density, not an enlarged 1x copy";

    G::OrbitalStyle withSpark = base;
    withSpark.spark = true;
    EXPECT_GT(render(box, [&](QPainter &p) { G::paintOrbital(p, box, withSpark, 0.18); }).pixelColor(centre).alpha(), 0);
    EXPECT_EQ(render(box, [&](QPainter &p) { G::paintOrbital(p, box, base, 0.18); }).pixelColor(centre).alpha(), 0);
}

TEST(LoaderGeometry, BarDrawing)
{
    const QSize box(100, 6);
    auto drawn = [&](std::optional<double> value, bool still, double t = 0.3) {
        return render(box, [&](QPainter &p) { G::paintBar(p, box, {kInk, kTrack, value, still, 999}, t); });
    };
    const QImage sliver = drawn(0.004, false);
    EXPECT_EQ(sliver.pixelColor(1, 3).rgb(), kTrack.rgb()) << "a fill of 0.5 px or less shows the track only";
    const QImage filled = drawn(0.4, false);
    EXPECT_EQ(filled.pixelColor(20, 3).rgb(), kInk.rgb());
    EXPECT_EQ(filled.pixelColor(60, 3).rgb(), kTrack.rgb());
    EXPECT_LT(filled.pixelColor(0, 0).alpha(), 100) << "round ends";

    const QImage still = drawn({}, true);
    EXPECT_EQ(still.pixelColor(20, 3).rgb(), kTrack.rgb());
    EXPECT_EQ(still.pixelColor(80, 3).rgb(), kTrack.rgb());
    const QColor middle = still.pixelColor(50, 3);
    EXPECT_NEAR(middle.blueF(), 0.72, 0.02) << "the centred segment at 72 % over the track";
    EXPECT_NEAR(middle.redF(), 0.28, 0.02);

    const QImage square = render(box, [&](QPainter &p) { G::paintBar(p, box, {kInk, kTrack, 0.0, false, 0}, 0); });
    EXPECT_EQ(square.pixelColor(0, 0).rgba(), kTrack.rgba()) << "square corners when asked";
    EXPECT_EQ(drawn({}, false, 0.55).pixelColor(50, 3).rgb(), kInk.rgb()) << "the leading ribbon crosses the middle";
}
