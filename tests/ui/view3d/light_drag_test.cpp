/*
 * Drives lightDrag with drags made by hand and checks what comes back: whether the drag is valid,
 * the gizmo with its label, and the tool call that would commit it. Where a call is committed, the
 * gizmo is built anew from the changed project and compared with the preview, so that the light
 * does not jump on release. Drags that change nothing must be valid but carry no call. The last
 * test also covers the gizmo of the selected light.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/interact/selection.h"
#include "room/light_fixtures.h"
#include "ui/view3d/gizmo_drag_fixture.h"
#include "vec3_expect.h"

using namespace qor;
using namespace qor::ui;
using namespace qor::ui::testing;
using qor::testing::expectNear;

namespace {

struct LightDrag : GizmoDragFixture {
    // The id must be in the first room, since the search result is dereferenced as it is. The
    // reference points into the project, so it is looked up anew after each commit.
    const model::Light& find(const std::string& id) const
    {
        const auto& lights = project.rooms.front().lights;
        return *std::find_if(lights.begin(), lights.end(), [&](const model::Light& l) { return l.id == id; });
    }

    // The committed light's gizmo stands where the preview showed it.
    void expectCommittedAsPreviewed(const DragPreview& preview, const std::string& id)
    {
        ASSERT_EQ(preview.call.tool, "light.set");
        ASSERT_TRUE(commit(preview));
        const viewport::Gizmo after = viewport::lightGizmo(project, 0, find(id), 1000);
        // Gizmo positions are in metres, the project's in millimetres.
        for (std::size_t k = 0; k < 8; ++k) expectNear(after.corners[k], preview.gizmo.corners[k], 1e-9);
        ASSERT_EQ(after.handles.size(), preview.gizmo.handles.size());
    }

    // A drag with no offset, only a distance along the strip: part 7 is its start, part 8 its end.
    DragPreview stretch(const std::string& id, int part, double mm) const
    {
        GizmoDrag d = drag(id, part);
        d.stretchMm = mm;
        return lightDrag(project, d);
    }
};

}  // namespace

TEST_F(LightDrag, HeightsFromTheCeilingAndTheFloor)
{
    struct Case {
        const char* light;
        double dz;
        double z;
        const char* label;
    };
    // The spot hangs at z = 0, so 100 down gives z = 100 and height 2600, while 300 up is held at
    // the ceiling. The floor spot goes from 500 + 204 = 704 to 700 in steps of 10, and 800 down is
    // held at the floor.
    const Case cases[] = {{"spot", -100, 100, "Высота 2600 мм"},
                          {"spot", 300, 0, "Высота 2700 мм"},
                          {"floorSpot", 204, 700, "Высота 700 мм"},
                          {"floorSpot", -800, 0, "Высота 0 мм"}};
    for (const Case& c : cases) {
        const DragPreview p = lightDrag(project, drag(c.light, 3, 0, 0, c.dz));
        ASSERT_TRUE(p.valid);
        EXPECT_EQ(p.gizmo.label, c.label);
        // Only the spot pushed against the ceiling ends at the z it had. Nothing is committed
        // inside the loop, so each case starts from the fixture's heights.
        if (c.z == find(c.light).z) {
            EXPECT_TRUE(p.call.tool.empty()) << c.light << " " << c.dz;
            continue;
        }
        ASSERT_EQ(p.call.tool, "light.set");
        // The whole object is compared, so a height drag must send z and no plan position.
        EXPECT_EQ(p.call.params, (nlohmann::json{{"room", "bath"}, {"light", c.light}, {"z", c.z}}));
    }
    expectCommittedAsPreviewed(lightDrag(project, drag("spot", 3, 0, 0, -250)), "spot");
    EXPECT_EQ(find("spot").z, 250.0);
    // Part 5 has a sideways and a height offset in one drag.
    expectCommittedAsPreviewed(lightDrag(project, drag("floorSpot", 5, 33, 0, 96)), "floorSpot");
}

TEST_F(LightDrag, PlanMovesSendAtOrThePath)
{
    // 1000 + 123 = 1123 goes to 1120, and 1000 - 77 = 923 to 920.
    const DragPreview spot = lightDrag(project, drag("spot", 0, 123, -77));
    EXPECT_EQ(spot.gizmo.label, "X 1120 · Y 920");
    EXPECT_EQ(spot.call.params.at("at"), (nlohmann::json{1120.0, 920.0}));
    EXPECT_FALSE(spot.call.params.contains("path"));
    expectCommittedAsPreviewed(spot, "spot");

    // The first point goes from (500, 500) to (100, 526) and on to (100, 530). The other points
    // take the same shift of -400 and +30, so the shape is kept.
    const DragPreview path = lightDrag(project, drag("path", 4, -400, 26));
    EXPECT_EQ(path.gizmo.label, "X 100 · Y 530");
    EXPECT_FALSE(path.call.params.contains("at"));
    EXPECT_EQ(path.call.params.at("path"), (nlohmann::json{{100.0, 530.0}, {1100.0, 530.0}, {1100.0, 1030.0}}));
    expectCommittedAsPreviewed(path, "path");

    // Part 1 moves along x alone: 54 becomes 50, and the 1000 across is dropped.
    const DragPreview vertical = lightDrag(project, drag("vertical", 1, 54, 1000));
    EXPECT_EQ(vertical.gizmo.label, "+50 мм");
    EXPECT_EQ(vertical.call.params.at("at"), (nlohmann::json{150.0, 1000.0}));
    expectCommittedAsPreviewed(vertical, "vertical");
    // Along B a light reports the plan y distance; back where it started nothing is sent.
    EXPECT_EQ(lightDrag(project, drag("floorSpot", 2, 500, -36)).gizmo.label, "\u221240 мм");
    // 3 mm rounds to no move, and the 400 lies across the axis.
    const DragPreview still = lightDrag(project, drag("floorSpot", 1, 3, 400));
    EXPECT_TRUE(still.valid);
    EXPECT_TRUE(still.call.tool.empty());
}

TEST_F(LightDrag, StretchingStrips)
{
    // 1500 + 104 = 1604 goes to 1600, and the extra 100 lengthens the last segment, from y = 1000
    // to 1100.
    const DragPreview longer = stretch("path", 8, 104);
    ASSERT_TRUE(longer.valid);
    EXPECT_EQ(longer.gizmo.label, "Длина 1600 мм");
    EXPECT_EQ(longer.call.params.at("path").back(), (nlohmann::json{1500.0, 1100.0}));
    expectCommittedAsPreviewed(longer, "path");

    // Starts from the committed 1600: 1600 - 96 = 1504 goes to 1500, so the first point moves in
    // from x = 500 to 600.
    const DragPreview start = stretch("path", 7, -96);
    EXPECT_EQ(start.gizmo.label, "Длина 1500 мм");
    EXPECT_EQ(start.call.params.at("path").front(), (nlohmann::json{600.0, 500.0}));
    expectCommittedAsPreviewed(start, "path");

    // A vertical strip under the ceiling: its top end grows up to the ceiling, taking z; its bottom end
    // (the start) grows the length.
    const DragPreview top = stretch("vertical", 8, 250);
    // Of the 250 asked for, only the 100 up to the ceiling fit: z falls from 100 to 0 and the
    // length becomes 1000 + 100.
    EXPECT_EQ(top.call.params,
              (nlohmann::json{{"room", "bath"}, {"light", "vertical"}, {"z", 0.0}, {"length", 1100.0}}));
    EXPECT_EQ(top.gizmo.label, "Длина 1100 мм");
    expectCommittedAsPreviewed(top, "vertical");
    const DragPreview bottom = stretch("vertical", 7, 300);
    // The committed 1100 grows by 300. The top stays where it is, so z is not sent.
    EXPECT_EQ(bottom.call.params, (nlohmann::json{{"room", "bath"}, {"light", "vertical"}, {"length", 1400.0}}));
    expectCommittedAsPreviewed(bottom, "vertical");

    // A closed strip has no ends to pull and a spot has no length.
    EXPECT_FALSE(stretch("loop", 8, 100).valid);
    EXPECT_FALSE(stretch("spot", 8, 100).valid);
    // 4 mm rounds away, which is a valid drag with nothing to send, unlike the two above.
    const DragPreview none = stretch("path", 8, 4);
    EXPECT_TRUE(none.valid);
    EXPECT_TRUE(none.call.tool.empty());
}

TEST_F(LightDrag, MissingItemsDuplicatedIdsAndTheSelectedGizmo)
{
    EXPECT_FALSE(lightDrag(project, drag("nothing", 0, 100)).valid);
    GizmoDrag elsewhere = drag("spot", 0, 100);
    elsewhere.roomId = "gone";
    EXPECT_FALSE(lightDrag(project, elsewhere).valid);

    // Of two lights with one id the first is dragged, as the selection's gizmo takes it.
    bath().lights = {light("dup", model::LightKind::Spot, 500, 500, 0, true),
                     light("dup", model::LightKind::Spot, 2000, 1500, 0, true)};
    const DragPreview p = lightDrag(project, drag("dup", 0, 100));
    // 500 + 100 shows the first light was taken; the second would give 2100.
    EXPECT_EQ(p.call.params.at("at"), (nlohmann::json{600.0, 500.0}));
    EXPECT_NEAR(p.gizmo.centre.x, 0.6, 1e-12);

    desktop::Selection selection;
    selection.kind = 11;
    selection.roomId = "bath";
    selection.itemId = "dup";
    const viewport::Gizmo g = selectedLightGizmo(project, selection);
    EXPECT_TRUE(g.valid);
    // The preview was not committed, so the light still stands at 500 mm, which is 0.5 m.
    EXPECT_NEAR(g.centre.x, 0.5, 1e-12);
    selection.kind = 5;
    EXPECT_FALSE(selectedLightGizmo(project, selection).valid);
    selection.kind = 11;
    project.rooms.clear();
    // A selection may outlast its room; the gizmo is then just not valid.
    EXPECT_FALSE(selectedLightGizmo(project, selection).valid);
}
