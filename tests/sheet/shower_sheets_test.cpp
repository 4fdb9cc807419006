// Shower zones on sheets: the detail sheet of each zone (plan, notes, faces table, section 1–1),
// the red sheet of a zone that cannot be solved, the zone body's faces and labels, and the zones
// and tray drains on the floor plan.

#include <gtest/gtest.h>

#include <algorithm>

#include "estimate/estimate_model.h"
#include "geom/polygon.h"
#include "sheet/sheet_set.h"
#include "sheet/shower_draw.h"
#include "sheet_set_fixture.h"
#include "surface/resolve_surface.h"
#include "surface/shower_geometry.h"

using namespace qor;
using namespace qor::sheet;
using namespace qor::sheet::test;

namespace {

const model::ProjectEstimate kNoEstimate;

int notesOf(const Sheet& sheet, double x)
{
    int n = 0;
    for (const Text& t : sheet.texts) n += std::abs(t.position.x - x) < 1e-9 && (t.size == 2.8 || t.bold) ? 1 : 0;
    return n;
}

// The direction of the dash-dot cut line on the sheet.
geom::Vec2 cutDirection(const Sheet& sheet)
{
    for (const Path& p : sheet.paths)
        if (p.stroke.dash == 2 && p.stroke.colour == 0x37474F) return unitVector(p.rings[0][1] - p.rings[0][0]);
    return {};
}

}  // namespace

TEST(ShowerDetailSheet, OneSheetPerZoneOfThreePointsAndTheRedErrorSheet)
{
    model::Room room = showerRoom();
    room.showerZones.push_back(pointZone("two", {{0, 0}, {10, 0}}, {0, 0}));
    const std::vector<Sheet> sheets = showerSheets(room, tileCatalog(), kNoEstimate, SheetOptions{});
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].title, "Душевая зона «У окна» — Душевая");
    EXPECT_EQ(sheets[1].title, "Душевая зона — Душевая");
    const Text* error = textStarting(sheets[2], "! ");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->colour, 0xB71C1Cu);
    EXPECT_EQ(textStarting(sheets[2], "Схема уклона"), nullptr);
}

TEST(ShowerDetailSheet, PlanScaleNotesTableAndSection)
{
    const model::Room room = showerRoom();
    const Sheet sheet = showerDetail(room, room.showerZones[0], tileCatalog(), kNoEstimate, SheetOptions{},
                                     {});
    // 1500 × 1000 fits 166.16 × 156 mm at 1:10; the notes start at (250.16, 270).
    EXPECT_TRUE(hasText(sheet, "М 1:10"));
    const Text* scheme = textStarting(sheet, "Схема уклона");
    ASSERT_NE(scheme, nullptr);
    EXPECT_NEAR(scheme->position.x, 250.16, 1e-9);
    EXPECT_NEAR(scheme->position.y, 270, 1e-9);
    EXPECT_TRUE(scheme->bold);
    // No drain asset, a curb: the scheme, slope, levels, curb, slope mix and the closing note.
    EXPECT_EQ(notesOf(sheet, 250.16), 6);
    EXPECT_NE(textStarting(sheet, "Бортик 60 × 60 мм"), nullptr);
    EXPECT_NE(textStarting(sheet, "1–1 (по вертикали ×10), М 1:"), nullptr);
    EXPECT_TRUE(hasText(sheet, "Подрезок"));
    EXPECT_TRUE(hasText(sheet, "0"));  // faces without cut pieces
    const geom::Vec2 along = cutDirection(sheet);
    EXPECT_NEAR(along.x, 1, 1e-9);
}

TEST(ShowerDetailSheet, LinearDrainSectionCrossesTheGrate)
{
    const geom::Polygon square = geom::rect(0, 0, 1200, 1200);
    for (const auto& [a, b, expected] : std::vector<std::tuple<geom::Vec2, geom::Vec2, geom::Vec2>>{
             {{100, 600}, {1100, 600}, {0, 1}}, {{1100, 600}, {100, 600}, {0, 1}}, {{600, 100}, {600, 1100}, {1, 0}}}) {
        model::Room room = tiledRoom("Душевая", 3000, 2000, {});
        room.showerZones = {linearZone("L", square, a, b)};
        const Sheet sheet = showerDetail(room, room.showerZones[0], tileCatalog(), kNoEstimate, SheetOptions{}, {});
        const geom::Vec2 d = cutDirection(sheet);
        EXPECT_NEAR(d.x, expected.x, 1e-6) << a.x;
        EXPECT_NEAR(d.y, expected.y, 1e-6) << a.x;
        EXPECT_NE(textStarting(sheet, "трап 1000"), nullptr);
    }
}

TEST(ShowerZoneBody, FacesWithoutSurfacesAndTheOccupiedList)
{
    const model::Room room = showerRoom();
    const model::ShowerZone& zone = room.showerZones[0];
    const model::ShowerGeometry geometry = model::showerGeometry(zone);
    ASSERT_TRUE(geometry.error.empty()) << geometry.error;
    const View view{{50, 50}, {0, 0}, 10};
    for (const bool detail : {false, true}) {
        Sheet sheet;
        const std::vector<geom::Polygon> occupied =
            drawZoneBody(sheet, pointMap(view), room, zone, geometry, {}, kNoEstimate, false, detail, nullptr, {});
        int light = 0;
        for (const Path& p : sheet.paths) light += p.fill.on && p.fill.colour == 0xEFEDE8 ? 1 : 0;
        EXPECT_EQ(light, static_cast<int>(geometry.planes.size()));
        ASSERT_FALSE(occupied.empty());
        EXPECT_EQ(occupied[0], mapPoints(pointMap(view), geometry.grate));  // the drain first without numbers
        int numbers = 0;
        for (const Text& t : sheet.texts) numbers += t.bold && t.size == 3.5 ? 1 : 0;
        EXPECT_EQ(numbers, detail ? static_cast<int>(geometry.planes.size()) : 0);
        // Each sloped face: its text box, and on the detail sheet its number box.
        EXPECT_EQ(occupied.size(), 1 + geometry.planes.size() * (detail ? 2 : 1));
    }
}

// Where numbers crowd the middle of every sloped face, each slope label still takes a free place
// of its own face, further out, instead of the least crowded place near the middle.
TEST(ShowerZoneBody, SlopeLabelsTakeAFreePlaceOfTheirFace)
{
    const model::Room room = showerRoom();
    const model::ShowerZone& zone = room.showerZones[0];
    const model::ShowerGeometry geometry = model::showerGeometry(zone);
    ASSERT_TRUE(geometry.error.empty()) << geometry.error;
    const View view{{50, 50}, {0, 0}, 10};
    // Pieces of 40 mm (4 mm on the sheet) packed within 150 mm of each face's middle.
    model::ProjectEstimate estimate;
    for (double x = 20; x < 1500; x += 40)
        for (double y = 20; y < 1000; y += 40) {
            const bool crowded = std::any_of(geometry.planes.begin(), geometry.planes.end(), [&](const model::SlopePlane& p) {
                return geom::distance(centroid(p.polygon), {x, y}) < 150;
            });
            if (!crowded) continue;
            model::CutPiece piece;
            piece.number = static_cast<std::int32_t>(estimate.cuts.size()) + 10;
            piece.roomId = room.id;
            piece.surfaceKey = "floor";
            piece.bounds = {x - 20, y - 20, x + 20, y + 20};
            estimate.cuts.push_back(piece);
        }
    Sheet sheet;
    const std::vector<geom::Polygon> occupied =
        drawZoneBody(sheet, pointMap(view), room, zone, geometry, {}, estimate, true, false, nullptr, {});
    const std::size_t numbers = estimate.cuts.size();
    ASSERT_GT(occupied.size(), numbers + 1);
    const std::vector<geom::Polygon> boxes(occupied.begin(), occupied.begin() + static_cast<std::ptrdiff_t>(numbers));
    int labels = 0;
    for (std::size_t i = numbers + 1; i < occupied.size(); ++i, ++labels)
        EXPECT_LT(overlapArea(occupied[i], boxes), 1e-6) << "label " << labels;
    EXPECT_EQ(labels, static_cast<int>(geometry.planes.size()));
}

TEST(ShowerZonesOnPlan, ErrorZonesAndNoFaceNumbers)
{
    model::Room room = showerRoom();
    room.showerZones.push_back(pointZone("two", {{0, 0}, {10, 0}}, {0, 0}));
    const Sheet plan = floorPlan(room, tileCatalog(), kNoEstimate, SheetOptions{});
    int errors = 0;
    for (const Text& t : plan.texts) errors += t.text.rfind("! ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(errors, 1);  // the small zone; the two-point zone leaves no trace
    for (const Text& t : plan.texts) EXPECT_FALSE(t.bold && t.colour == 0x37474F) << t.text;
    Sheet none;
    drawShowerZones(none, [](geom::Vec2 p) { return p; }, tiledRoom("Пусто", 2000, 2000, {}), tileCatalog(), {},
                    kNoEstimate, true, false, {});
    EXPECT_TRUE(none.paths.empty() && none.texts.empty());
}

TEST(ShowerZonesOnPlan, TrayDrainSymbolWithItsLevel)
{
    model::Catalog catalog = tileCatalog();
    model::Asset tray;
    tray.id = "tray";
    tray.kind = "shower_tray";
    tray.size = {900, 900, 40};
    catalog.assets[tray.id] = tray;
    model::Room room = tiledRoom("Душевая", 2000, 2000, {});
    model::Object object;
    object.asset = "tray";
    object.pos = {1000, 1990, 0};
    room.objects = {object, model::Object{}};  // the second one's asset is unknown
    Sheet sheet;
    drawShowerZones(sheet, [](geom::Vec2 p) { return p * 0.1; }, room, catalog, {}, kNoEstimate, false, false, {});
    ASSERT_FALSE(sheet.paths.empty());
    EXPECT_EQ(sheet.paths[0].rings[0].size(), 24u);
    ASSERT_EQ(sheet.texts.size(), 1u);
    EXPECT_EQ(sheet.texts[0].text, "+0,040");
}
