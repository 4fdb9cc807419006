#pragma once
// A 2000 × 3000 bathroom for the plan geometry tests: walls 0 bottom, 1 right, 2 top, 3 left; a door
// on the bottom wall, a window with tiled reveals on the top wall, a niche in the right wall, a box
// against the left wall and a shower zone in the top left corner.

#include "desktop/interact/plan_geometry.h"
#include "fixtures/reference_bathroom.h"
#include "model/catalog.h"

namespace qor::desktop::test {

inline model::Room planTestRoom()
{
    using fixtures::bathroom::opening;
    model::Room room = model::rectRoom("R", 2000, 3000, 2700);
    room.id = "r";
    room.openings.push_back(opening(model::OpeningKind::Door, "d", 0, 300, 0, 800, 2000));
    model::Opening window = opening(model::OpeningKind::Window, "w", 2, 600, 1200, 600, 900);
    window.revealDepth = 150;
    window.tiledReveals = true;
    room.openings.push_back(window);
    room.niches.push_back(fixtures::bathroom::niche("n", 1, 500, 1000, 600, 400, 100));
    room.solids.push_back(fixtures::bathroom::box("b", {{0, 1000}, {300, 1000}, {300, 1600}, {0, 1600}}, 1200));
    room.showerZones.push_back(fixtures::bathroom::showerZone());
    return room;
}

inline PlanGeometry planTestGeometry(const model::Room& room = planTestRoom())
{
    PlanGeometry g;
    buildPlanGeometry(g, room, model::Catalog{});
    return g;
}

}  // namespace qor::desktop::test
