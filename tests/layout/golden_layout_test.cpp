// Golden outputs of the laying engine and what is built on it: every benchmark face laid with every
// benchmark pattern, the start and pick searches and the room start origins of the search room, and
// every face of the reference bathroom resolved. They hold the results still while the engine is
// made faster; the files are rewritten by running with QOR_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include "fixtures/golden_layout.h"
#include "fixtures/lay_faces.h"
#include "fixtures/reference_bathroom.h"
#include "fixtures/search_room.h"
#include "layout/auto_pick.h"
#include "layout/auto_start.h"
#include "layout/lay_pattern.h"
#include "layout/visibility.h"
#include "surface/face_list.h"
#include "surface/resolve_surface.h"
#include "surface/room_layout.h"
#include "surface/room_surfaces.h"

namespace {

using namespace qor;
using fixtures::golden::matchesGolden;
using fixtures::golden::Text;

TEST(GoldenLayout, BenchmarkFacesAndPatterns)
{
    for (const auto& face : fixtures::lay_faces::faceCases())
        for (const auto& pattern : fixtures::lay_faces::patternCases()) {
            const std::string name = "lay_" + face.name + "_" + pattern.name;
            Text out;
            // Mosaic sheets lay thousands of whole chips: they are summed up, their cuts kept.
            const bool mosaic = pattern.name.rfind("mosaic", 0) == 0;
            fixtures::golden::writeLayout(out, layout::layPattern(face.face, pattern.params), {!mosaic, true});
            EXPECT_TRUE(matchesGolden(out.s, name, fixtures::golden::layoutTolerances()));
        }
}

TEST(GoldenLayout, SmallTilesOnALargeFace)
{
    Text out;
    fixtures::golden::writeLayout(out, layout::layPattern({geom::rect(0, 0, 5000, 3000), {}},
                                                          fixtures::lay_faces::params("straight", 20, 20, 0)),
                                  {false, false});
    EXPECT_TRUE(matchesGolden(out.s, "lay_stress20x20", fixtures::golden::layoutTolerances()));
}

// Wall 0 of the search room, as the search benchmark searches it.
struct SearchWall {
    model::Room room = fixtures::search_room::room(3000);
    model::Catalog catalog;
    model::Surface face;
    geom::Shape shape;

    SearchWall()
    {
        for (const auto& s : model::finishableSurfaces(room, catalog))
            if (s.key == model::wallKey(0)) face = s;
        shape = {face.outline, face.holes};
    }
};

TEST(GoldenLayout, Searches)
{
    const SearchWall wall;
    const layout::LayoutParams params;
    Text out;
    for (const layout::AutoStartCandidate& c :
         layout::autoStart(wall.shape, params, model::autoStartWeights(wall.face), 3, 20.0)) {
        out.tag("start").num(c.origin.x, 4).num(c.origin.y, 4).num(c.cost, 6).integer(c.narrow).integer(c.pieces);
        out.num(c.balanceX, 4).num(c.balanceY, 4).num(c.bottomCut, 4).num(c.anchorDistance, 4);
    }
    const layout::AutoPick pick =
        layout::autoPick(wall.shape, params, model::visibilityOf(wall.room, wall.catalog, wall.face), {},
                         layout::AutoWeights{}, layout::AutoSearch{true, true});
    out.tag("pick").integer(pick.valid).num(pick.origin.x, 4).num(pick.origin.y, 4).num(pick.score.cost, 6);
    out.integer(pick.score.narrowVisible).integer(pick.score.narrowHidden).integer(pick.score.cuts);
    out.num(pick.score.minVisibleCut, 2).num(pick.score.waste, 6);
    const std::vector<model::Surface> surfaces = model::finishableSurfaces(wall.room, wall.catalog);
    for (const auto& [key, origin] : model::roomStartOrigins(wall.room, wall.catalog, surfaces))
        out.tag("origin").word(key).num(origin.x, 4).num(origin.y, 4);
    EXPECT_TRUE(matchesGolden(out.s, "searches", {{"start", 1e-6}, {"pick", 1e-6}}));
}

TEST(GoldenLayout, ReferenceBathroomResolved)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const model::Room room = fixtures::bathroom::bathRoom(catalog);
    Text out;
    for (const model::ResolvedSurface& face : model::resolvedSurfacesOf(room, catalog)) {
        out.tag("face").word(face.surface.key).integer(face.inherited).integer(face.followsSource);
        out.word(face.params.patternId).num(face.params.origin.x, 4).num(face.params.origin.y, 4);
        out.num(face.params.angle, 3).num(face.layout.cutoutArea, 1);
        fixtures::golden::writeLayout(out, face.layout.main);
        for (const auto& region : face.layout.regions) {
            out.tag("region").word(region.id);
            fixtures::golden::writeLayout(out, region.result);
        }
    }
    EXPECT_TRUE(matchesGolden(out.s, "bathroom_resolved", fixtures::golden::layoutTolerances()));
}

}  // namespace
