#include "surface/water_outlets.h"

#include <cmath>

#include "base/translation.h"
#include "surface/wall_items.h"

namespace qor::model {
namespace {

// Centres of the hot and cold outlets of a fixture with hot water, either side of its position, mm.
constexpr double kPairHalfSpacing = 75.0;
// How far the cold outlet moves right when it would overlap the sewer outlet under it, mm.
constexpr double kColdShift = 150.0;
// A sewer outlet frame is the pipe plus 20 mm; its hole the pipe plus 10 mm.
constexpr double kSewerFrameExtra = 20.0;
constexpr double kSewerHoleExtra = 10.0;

const PlumbingFixture* findFixture(const std::string& id)
{
    for (const PlumbingFixture& fixture : plumbingFixtures())
        if (fixture.id == id) return &fixture;
    return nullptr;
}

// Sizes the outlet for the fixture: water height, or the sewer pipe and height for the sewer line.
void fitToFixture(WallItem& item, const PlumbingFixture& fixture)
{
    double centre = fixture.waterHeight;
    if (item.line == OutletLine::Sewer) {
        item.rect[2] = item.rect[3] = fixture.sewerDiameter + kSewerFrameExtra;
        item.holeD = fixture.sewerDiameter + kSewerHoleExtra;
        if (fixture.sewerHeight > 0.0) centre = fixture.sewerHeight;
    }
    item.rect[1] = centre - item.rect[3] / 2.0;
    item.name += ": " + fixture.title;
}

// The outlet with its rect centred at position p along the wall.
WallItem centredOutlet(const std::string& fixtureId, OutletLine line, double p)
{
    WallItem item = fixtureOutlet(fixtureId, line);
    item.rect[0] = p - item.rect[2] / 2.0;
    return item;
}

}  // namespace

const std::vector<PlumbingFixture>& plumbingFixtures()
{
    static const std::vector<PlumbingFixture> table{
        {"washbasin", tr("Раковина"), 550, true, 450, 50},
        {"toilet", tr("Унитаз"), 200, false, 230, 110},
        {"bidet", tr("Биде"), 250, true, 200, 50},
        {"bath", tr("Ванна"), 650, true, 100, 50},
        {"shower", tr("Душ"), 1200, true, 0, 50},
        {"washer", tr("Стиральная машина"), 1000, false, 600, 50},
        {"kitchenSink", tr("Мойка"), 500, true, 450, 50},
        {"dishwasher", tr("Посудомоечная машина"), 300, false, 300, 50},
    };
    return table;
}

WallItem fixtureOutlet(const std::string& fixtureId, OutletLine line)
{
    WallItem item = wallItemDefaults(WallItemKind::Water);
    item.line = line;
    if (line != OutletLine::None) item.name = outletTitle(line);
    if (const PlumbingFixture* fixture = findFixture(fixtureId)) fitToFixture(item, *fixture);
    // A sewer outlet of an unknown fixture takes a standard 50 mm pipe at 450 mm.
    if (line == OutletLine::Sewer && item.holeD <= 0.0) {
        item.rect[2] = item.rect[3] = 70.0;
        item.holeD = 60.0;
        item.rect[1] = 415.0;
    }
    return item;
}

std::vector<WallItem> fixtureOutletItems(const std::string& fixtureId, double p)
{
    const PlumbingFixture* fixture = findFixture(fixtureId);
    if (!fixture) return {};
    std::vector<WallItem> items;
    if (fixture->hotWater) {
        items.push_back(centredOutlet(fixtureId, OutletLine::Hot, p - kPairHalfSpacing));
        items.push_back(centredOutlet(fixtureId, OutletLine::Cold, p + kPairHalfSpacing));
    } else {
        items.push_back(centredOutlet(fixtureId, OutletLine::Cold, p));
    }
    if (fixture->sewerHeight > 0.0) items.push_back(centredOutlet(fixtureId, OutletLine::Sewer, p));
    // Cold above the sewer pipe would overlap it: the cold outlet steps aside.
    const bool overlapping = fixture->sewerDiameter > std::abs(fixture->sewerHeight - fixture->waterHeight);
    if (!fixture->hotWater && fixture->sewerHeight > 0.0 && overlapping) items.front().rect[0] += kColdShift;
    return items;
}

}  // namespace qor::model
