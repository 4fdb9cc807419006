// A niche as deep as its wall lies wholly inside the wall's body: its outline is drawn over the
// wall, on the floor plan's walls and on a template room's own walls alike.
#include "plan_fixture.h"

namespace qor::ui::testing {
namespace {

class NichePlanTest : public PlanFixture {};

TEST_F(NichePlanTest, ANicheThroughItsWallIsDrawnOverTheWall)
{
    for (const bool planWalls : {true, false}) {
        SCOPED_TRACE(planWalls ? "floor plan walls" : "the room's own walls");
        host.show();
        openBathroom();
        if (!planWalls) {
            session.project.floorPlan.walls.clear();
            session.project.rooms[0].wallSources.clear();
            ws.reset();
        }
        model::Room& room = session.project.rooms[0];
        ASSERT_FALSE(room.niches.empty());
        for (model::Niche& niche : room.niches) niche.depth = room.wallThicknessAt(niche.wall);
        Q_EMIT ws.documentChanged();
        const QImage with = render();
        const std::vector<model::Niche> niches = room.niches;
        room.niches.clear();
        Q_EMIT ws.documentChanged();
        const QImage without = render();
        EXPECT_GT(pixelDifference(with, without, 40).count, 20);
        room.niches = niches;
        Q_EMIT ws.documentChanged();
    }
}

}  // namespace
}  // namespace qor::ui::testing
