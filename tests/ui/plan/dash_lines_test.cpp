// Dash lines: where the dashes of a pattern fall along polylines (across corners, from an offset,
// afresh on each polyline, counted through what is out of view), and the dash lines drawn against the
// engine's own dashed stroke for the pens the plan's outlines use, at pixel ratio 1 and 2; a zoom
// settling draws its dashed outlines so, and the settled frame as before.
#include <cmath>
#include <functional>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "plan_fixture.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/dash_lines.h"
#include "ui/plan/dashed_stroke.h"
#include "ui/plan/kept_drawing.h"

namespace qor::ui::testing {
namespace {

const QRectF kEverywhere(-1e9, -1e9, 2e9, 2e9);

::testing::AssertionResult sameLine(const QLineF& got, QLineF want)
{
    if (QLineF(got.p1() - want.p1(), got.p2() - want.p2()).p1().manhattanLength() < 1e-9 &&
        (got.p2() - want.p2()).manhattanLength() < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x1() << "," << got.y1() << ")-(" << got.x2() << "," << got.y2()
                                         << ") instead of (" << want.x1() << "," << want.y1() << ")-(" << want.x2()
                                         << "," << want.y2() << ")";
}

// Lines along the x axis from `from`, each given by where it starts and ends.
std::vector<QLineF> along(std::initializer_list<std::pair<double, double>> spans)
{
    std::vector<QLineF> lines;
    for (const auto& [a, b] : spans) lines.emplace_back(QPointF(a, 0), QPointF(b, 0));
    return lines;
}

TEST(DashLines, DashesFallWhereThePatternPutsThemAlongAStraightLine)
{
    const QPolygonF line({QPointF(0, 0), QPointF(30, 0)});
    const struct {
        const char* name;
        std::vector<double> pattern;
        double offset;
        std::vector<QLineF> want;
    } cases[] = {
        {"from the start", {8, 4}, 0, along({{0, 8}, {12, 20}, {24, 30}})},
        {"an offset into the first dash", {8, 4}, 2, along({{0, 6}, {10, 18}, {22, 30}})},
        {"an offset into the gap", {8, 4}, 9, along({{3, 11}, {15, 23}, {27, 30}})},
        {"an offset of whole cycles and a negative one", {8, 4}, -10, along({{0, 6}, {10, 18}, {22, 30}})},
        {"four entries", {6, 2, 1, 3}, 0, along({{0, 6}, {8, 9}, {12, 18}, {20, 21}, {24, 30}})},
        {"a dash ending on the line's end", {10, 5}, 0, along({{0, 10}, {15, 25}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DashLines dashes = layDashes({line}, c.pattern, c.offset, kEverywhere);
        ASSERT_EQ(dashes.lines.size(), c.want.size());
        for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_TRUE(sameLine(dashes.lines[i], c.want[i])) << i;
        EXPECT_TRUE(dashes.joined.isEmpty());
    }
}

TEST(DashLines, ADashRoundACornerAndTheDashesMeetingAtAClosedStartAreJoined)
{
    // 0,0 → 10,0 → 10,10: the gap 8..12 takes the corner at 10, so both dashes are straight.
    const DashLines open = layDashes({QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)})}, {8, 4}, 0, kEverywhere);
    ASSERT_EQ(open.lines.size(), 2u);
    EXPECT_TRUE(sameLine(open.lines[0], QLineF(0, 0, 8, 0)));
    EXPECT_TRUE(sameLine(open.lines[1], QLineF(10, 2, 10, 10)));
    ASSERT_EQ(open.joined.elementCount(), 0);
    // A corner at 10 that a dash spans: pattern 12, 4 from 0 gives 0..12 round it and 16..20 after.
    const DashLines corner = layDashes({QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)})}, {12, 4}, 0, kEverywhere);
    ASSERT_EQ(corner.lines.size(), 1u);
    EXPECT_TRUE(sameLine(corner.lines[0], QLineF(10, 6, 10, 10)));
    ASSERT_EQ(corner.joined.elementCount(), 3);
    EXPECT_EQ(QPointF(corner.joined.elementAt(1)), QPointF(10, 0));
    EXPECT_EQ(QPointF(corner.joined.elementAt(2)), QPointF(10, 2));
    // A closed square of 40 with 8, 4: its first dash starts and its last (36..40 on the fourth side)
    // ends at the start; the dashes in between that stay on one side are lines.
    const QPolygonF square({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10), QPointF(0, 0)});
    const DashLines closed = layDashes({square}, {8, 4}, 0, kEverywhere);
    ASSERT_EQ(closed.joined.toSubpathPolygons().size(), 3);  // the first, the one round 10,0 and the last
    EXPECT_EQ(closed.joined.toSubpathPolygons().front().front(), QPointF(0, 0));
    EXPECT_EQ(closed.joined.toSubpathPolygons().back().back(), QPointF(0, 0));
    // Each polyline starts the pattern afresh.
    const DashLines two = layDashes({QPolygonF({QPointF(0, 0), QPointF(10, 0)}), QPolygonF({QPointF(0, 5), QPointF(10, 5)})},
                                     {8, 4}, 3, kEverywhere);
    ASSERT_EQ(two.lines.size(), 4u);
    EXPECT_TRUE(sameLine(two.lines[0], QLineF(0, 0, 5, 0)));
    EXPECT_TRUE(sameLine(two.lines[2], QLineF(0, 5, 5, 5)));
}

TEST(DashLines, OnlyTheDashesInViewAreLaidAtThePhaseTheWholePathGives)
{
    // A polyline running far out of view and back: the dashes within the view are those of the
    // whole polyline laid with nothing left out, and far fewer than the polyline holds.
    const QPolygonF path({QPointF(-4e6, 100.5), QPointF(3e6, 100.5), QPointF(3e6, 300.25), QPointF(-2e6, 300.25)});
    const QRectF view(0, 0, 800, 600);
    const std::vector<double> pattern{8, 4};
    const DashLines seen = layDashes({path}, pattern, 1.5, view);
    const DashLines all = layDashes({path}, pattern, 1.5, kEverywhere);
    ASSERT_LT(seen.lines.size(), 200u);
    std::vector<QLineF> inside;
    for (const QLineF& l : all.lines)
        if (view.contains(l.p1()) && view.contains(l.p2())) inside.push_back(l);
    std::size_t matched = 0;
    for (const QLineF& l : inside)
        for (const QLineF& s : seen.lines) matched += sameLine(s, l) ? 1 : 0;
    EXPECT_GT(inside.size(), 100u);
    EXPECT_EQ(matched, inside.size());
}

struct PenCase {
    const char* name;
    QPen pen;
    QTransform transform;
};

QPen plain(double width, Qt::PenStyle style, Qt::PenCapStyle cap)
{
    return QPen(QColor(40, 90, 200), width, style, cap, Qt::BevelJoin);
}

// The dash lines drawn over the engine's dashed stroke: the same dashes, their edges' coverage within a
// few levels, the caps where the first and last dash meet not blended twice.
TEST(DashLines, DashLinesDrawTheEnginesDashesForThePensOfThePlan)
{
    QPainterPath path;
    path.addPolygon(QPolygonF({QPointF(0, 0), QPointF(2600, 0), QPointF(2600, 1000), QPointF(1800, 1400),
                               QPointF(1800, 3100), QPointF(0, 3100), QPointF(0, 0)}));
    path.closeSubpath();
    path.addEllipse(QPointF(900, 1500), 400, 300);
    path.moveTo(200, 2900);
    path.lineTo(1500, 2100);
    const QTransform view = QTransform::fromScale(0.29, 0.29) * QTransform::fromTranslate(40.3, 20.7);
    QPen offset = cosmeticPen(QColor(40, 90, 200), 2.0, Qt::DashDotLine);
    offset.setDashOffset(2.5);
    const PenCase cases[] = {
        {"cosmetic 2 px dashes", cosmeticPen(QColor(40, 90, 200), 2.0, Qt::DashLine), view},
        {"cosmetic translucent 1.6 px dots", cosmeticPen(QColor(200, 60, 40, 140), 1.6, Qt::DotLine), view},
        {"cosmetic 1.4 px dashes", cosmeticPen(QColor(40, 90, 200), 1.4, Qt::DashLine), view},
        {"cosmetic dots and dashes from an offset", offset, view},
        {"a logical 1.2 px pen, flat caps", plain(1.2, Qt::DashLine, Qt::FlatCap), view * QTransform::fromScale(1 / 0.29, 1 / 0.29)},
    };
    for (double ratio : {1.0, 2.0})
        for (const PenCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " at ratio " << ratio);
            QImage engine(qRound(900 * ratio), qRound(1000 * ratio), QImage::Format_ARGB32_Premultiplied);
            engine.setDevicePixelRatio(ratio);
            engine.fill(QColor(236, 232, 224));
            QImage lines = engine;
            const QPainterPath shown = c.pen.isCosmetic() ? path : view.map(path);
            const QTransform transform = c.pen.isCosmetic() ? view : QTransform();
            for (QImage* image : {&engine, &lines}) {
                QPainter p(image);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setTransform(transform);
                if (image == &engine)
                    p.strokePath(shown, c.pen);
                else
                    ASSERT_TRUE(strokeDashLines(p, shown, c.pen));
            }
            QImage blank = engine;
            blank.fill(QColor(236, 232, 224));
            ASSERT_GT(pixelDifference(engine, blank, 60).count, 2000);
            // Edges within a few levels; the ellipse, flattened apart from the stroker's own flattening,
            // moves a few of its dash ends by a fraction of a pixel.
            EXPECT_LE(pixelDifference(engine, lines, 6).count, 16);
            EXPECT_EQ(pixelDifference(engine, lines, 48).count, 0);
        }
}

TEST(DashLines, PensAndPaintersTheDashLinesDoNotDrawAreLeftToTheEngine)
{
    QPainterPath path;
    path.addRect(QRectF(10, 10, 100, 50));
    const struct {
        const char* name;
        QPen pen;
        bool antialiased;
    } cases[] = {
        {"a solid pen", cosmeticPen(Qt::black, 2.0), true},
        {"round caps", QPen(Qt::black, 2.0, Qt::DashLine, Qt::RoundCap), true},
        {"one device pixel", cosmeticPen(Qt::black, 1.0, Qt::DashLine), true},
        {"a gradient", QPen(QBrush(QLinearGradient(0, 0, 10, 10)), 2.0, Qt::DashLine, Qt::SquareCap), true},
        {"no antialiasing", cosmeticPen(Qt::black, 2.0, Qt::DashLine), false},
    };
    for (const auto& c : cases) {
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const QImage blank = image;
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, c.antialiased);
        EXPECT_FALSE(strokeDashLines(p, path, c.pen)) << c.name;
        p.end();
        EXPECT_EQ(image, blank) << c.name;
    }
}

// Solid lines laid as the dash lines lay their dashes (a settling zoom's dimension lines): the engine's
// lines within a few levels along their edges, for lines along the grid at whole and fractional
// device pixels and slanted ones, square and flat caps, at ratio 1 and 2; pens left to the engine.
TEST(DashLines, SolidLinesDrawTheEnginesLines)
{
    const std::vector<QLineF> lines{{QPointF(10.3, 20.5), QPointF(410.3, 20.5)},   {QPointF(12, 40), QPointF(12, 380)},
                                    {QPointF(30.25, 60.7), QPointF(30.25, 61.2)},  {QPointF(50, 300.6), QPointF(440.4, 300.6)},
                                    {QPointF(60, 100), QPointF(300, 260.5)},       {QPointF(420, 390), QPointF(420, 90.25)}};
    const struct {
        const char* name;
        QPen pen;
        double ratio;
    } cases[] = {
        {"a dimension's 1 px pen at ratio 2", QPen(QColor(40, 90, 200), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin), 2},
        {"a logical 1.5 px pen, flat caps", plain(1.5, Qt::SolidLine, Qt::FlatCap), 1},
        {"cosmetic translucent 2 px", cosmeticPen(QColor(200, 60, 40, 140), 2.0), 1},
        {"cosmetic translucent 2 px at ratio 2", cosmeticPen(QColor(200, 60, 40, 140), 2.0), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage engine(qRound(460 * c.ratio), qRound(420 * c.ratio), QImage::Format_ARGB32_Premultiplied);
        engine.setDevicePixelRatio(c.ratio);
        engine.fill(QColor(236, 232, 224));
        QImage laid = engine;
        for (QImage* image : {&engine, &laid}) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing, true);
            if (image == &laid) {
                ASSERT_TRUE(strokeSolidLines(p, lines, c.pen));
            } else {
                p.setPen(c.pen);
                p.drawLines(lines.data(), static_cast<int>(lines.size()));
            }
        }
        QImage blank = engine;
        blank.fill(QColor(236, 232, 224));
        ASSERT_GT(pixelDifference(engine, blank, 60).count, 1000);
        EXPECT_LE(pixelDifference(engine, laid, 6).count, 16);
        EXPECT_EQ(pixelDifference(engine, laid, 48).count, 0);
    }
    for (const QPen& pen : {cosmeticPen(Qt::black, 2.0, Qt::DashLine), QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap),
                            cosmeticPen(Qt::black, 1.0)}) {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const QImage blank = image;
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        EXPECT_FALSE(strokeSolidLines(p, lines, pen)) << pen.style() << " " << pen.capStyle() << " " << pen.widthF();
        p.end();
        EXPECT_EQ(image, blank);
    }
}

// While nothing is kept (a zoom settling) the plan's dashed outlines are drawn as dash lines; otherwise
// as the engine strokes them.
TEST(DashLines, DashedOutlinesAreDashLinesOnlyWhileNothingIsKept)
{
    QPainterPath path;
    path.addPolygon(QPolygonF({QPointF(10.3, 10.7), QPointF(380.2, 10.7), QPointF(300.5, 270.1), QPointF(10.3, 200.4)}));
    path.closeSubpath();
    const QPen pen = cosmeticPen(QColor(40, 90, 200), 2.0, Qt::DashLine);
    const auto paint = [&](const std::function<void(QPainter&)>& draw) {
        QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(QColor(236, 232, 224));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        draw(p);
        return image;
    };
    clearKeptDrawings();
    setKeepingDrawings(false);
    const QImage settling = paint([&](QPainter& p) { strokeDashed(p, path, pen); });
    const QImage lines = paint([&](QPainter& p) { strokeDashLines(p, path, pen); });
    setKeepingDrawings(true);
    const QImage settled = paint([&](QPainter& p) { strokeDashed(p, path, pen); });
    const QImage engine = paint([&](QPainter& p) { p.strokePath(path, pen); });
    EXPECT_EQ(settling, lines);
    EXPECT_LT(pixelDifference(settled, engine, 0).count, 40);
    EXPECT_GT(pixelDifference(settled, lines, 0).count, 40);
    clearKeptDrawings();
}

}  // namespace
}  // namespace qor::ui::testing
