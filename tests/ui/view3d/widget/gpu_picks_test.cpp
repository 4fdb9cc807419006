// Hovers and picks of the 3D view on the reference bathroom: brush targets with their ids, labels and
// joint previews, Shift for all walls, Ctrl for a whole box, the drill-down from a block to its
// faces, the room rule of picks and the preview key.

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThreadPool>

#include "desktop/interact/brush_payloads.h"
#include "ui/view3d/widget/gpu_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;

namespace {

using Picks = GpuFixture;

// The first face, in the geometry's order, whose key begins with the prefix; rfind from position 0
// can match only there. The closing colon in a prefix such as "solid:B1:" keeps a block named B10
// out. Without a match the result is empty, so callers assert on it before use. The geometry is
// used unchecked: the project with its room "bath" has to be shown first.
std::string faceWithPrefix(desktop::GpuViewport& gpu, const std::string& prefix)
{
    for (const model::Surface& face : gpu.planGeometry("bath")->faces)
        if (face.key.rfind(prefix, 0) == 0) return face.key;
    return {};
}

/// Lets a joint preview laid on a worker (a start not yet searched) come back to the view.
void settlePreview()
{
    // The order matters: the worker has to finish before the events are processed, because its
    // result reaches the view only through this thread's event loop.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

}  // namespace

TEST_F(Picks, HoverWithoutABrushStillAimsAndLabelsButPreviewsNothing)
{
    make();
    showProject();
    Q_EMIT view->surfaceHovered("bath", "wall:0");
    EXPECT_EQ(ws.brushHover.surfaceKey, "wall:0");
    EXPECT_FALSE(view->highlightLabel().isEmpty());
    EXPECT_EQ(view->highlightLabel().toStdString(), ws.brushHover.label);
    EXPECT_TRUE(view->highlightLines().empty());
    const std::uint32_t wall = view->pickIndex().find(PickKind::Surface, "bath", "wall:0");
    // The index answers 0 for an item it does not know, so a missing wall fails here and not as a
    // puzzling difference in the list below.
    ASSERT_NE(wall, 0U);
    EXPECT_EQ(view->viewOptions().hoveredIds, std::vector<std::uint32_t>{wall});
    // An empty room and key mean that the pointer is over no surface.
    Q_EMIT view->surfaceHovered("", "");
    EXPECT_TRUE(view->highlightLabel().isEmpty());
}

TEST_F(Picks, ShiftOverAWallWithATileLightsAndPreviewsEveryWall)
{
    make();
    showProject();
    ws.brush = fixtures::bathroom::kWallTile;
    Q_EMIT view->surfaceHovered("bath", "wall:0");
    settlePreview();
    // Counted only after the preview has settled; a count taken earlier could be 0, and the
    // comparison with all walls would then prove little.
    const std::size_t oneWall = view->highlightLines().size();
    EXPECT_GT(oneWall, 0U);
    Q_EMIT view->brushModifiersChanged(Qt::ShiftModifier);
    settlePreview();
    EXPECT_EQ(view->highlightLabel(), "Все стены помещения");
    EXPECT_EQ(view->viewOptions().hoveredIds, view->pickIndex().surfacesWithPrefix("bath", "wall:"));
    // Two empty lists would also be equal, so this makes sure that the comparison above was about
    // several walls.
    EXPECT_GT(view->viewOptions().hoveredIds.size(), 3U);
    EXPECT_GT(view->highlightLines().size(), oneWall);
    // The colours have to be replaced together with the lines: 24 entries of lines need 48 of
    // colours.
    EXPECT_EQ(view->highlightColors().size(), 2 * view->highlightLines().size());
    // Over the floor Shift changes nothing.
    Q_EMIT view->surfaceHovered("bath", "floor");
    // Sent again after the hover, so that Shift is applied with the floor as the surface under the
    // pointer.
    Q_EMIT view->brushModifiersChanged(Qt::ShiftModifier);
    EXPECT_NE(view->highlightLabel(), "Все стены помещения");
    EXPECT_EQ(view->viewOptions().hoveredIds.size(), 1U);
}

TEST_F(Picks, APaintBrushHighlightsWithoutJoints)
{
    make();
    showProject();
    ws.brush = desktop::materialPayload("paint-white", "#FFFFFF");
    Q_EMIT view->surfaceHovered("bath", "wall:14");
    EXPECT_FALSE(view->highlightLabel().isEmpty());
    EXPECT_EQ(view->viewOptions().hoveredIds.size(), 1U);
    EXPECT_TRUE(view->highlightLines().empty());
}

TEST_F(Picks, CtrlTakesTheWholeBoxUnlessAltIsHeldToo)
{
    make();
    showProject();
    const std::string face = faceWithPrefix(*gpu, "solid:B1:");
    ASSERT_FALSE(face.empty());
    // Asks for the target directly, without a hover, so neither the workspace nor the highlight
    // plays a part.
    const desktop::BrushTarget whole = gpu->brushTarget("bath", face, Qt::ControlModifier);
    EXPECT_GT(whole.zone.size(), 1U);
    EXPECT_NE(whole.label.find("целиком"), std::string::npos);
    // Alt wins over Ctrl and leaves the one face under the pointer; an empty zone means that
    // surfaceKey alone is the target.
    const desktop::BrushTarget single = gpu->brushTarget("bath", face, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(single.surfaceKey, face);
    EXPECT_TRUE(single.zone.empty());
    EXPECT_EQ(gpu->brushTarget("bath", "object:cab", Qt::NoModifier).surfaceKey, "object:cab");
    // An empty or unknown room gives an empty target; it does not fall back to the current room.
    EXPECT_TRUE(gpu->brushTarget("", "wall:0", Qt::NoModifier).surfaceKey.empty());
    EXPECT_TRUE(gpu->brushTarget("nowhere", "wall:0", Qt::NoModifier).surfaceKey.empty());
}

TEST_F(Picks, AFaceOfABlockSelectsTheBlockFirstAndThenTheFace)
{
    make();
    showProject();
    const std::string n1 = faceWithPrefix(*gpu, "niche:N1:");
    const std::string n2 = faceWithPrefix(*gpu, "niche:N2:");
    const std::string b1 = faceWithPrefix(*gpu, "solid:B1:");
    ASSERT_FALSE(n1.empty() || n2.empty() || b1.empty());
    // The drill-down depends on what is already selected. The first pick of a face of N1 selects
    // the niche (kind 9), and the same pick again selects the face (kind 2).
    Q_EMIT view->surfacePicked("bath", QString::fromStdString(n1));
    EXPECT_EQ(ws.selection, (desktop::Selection{9, "bath", "", "N1", -1}));
    Q_EMIT view->surfacePicked("bath", QString::fromStdString(n1));
    EXPECT_EQ(ws.selection, (desktop::Selection{2, "bath", n1, "", -1}));
    // A face of N1 is selected now, yet a face of another block starts again with its block.
    Q_EMIT view->surfacePicked("bath", QString::fromStdString(n2));
    EXPECT_EQ(ws.selection, (desktop::Selection{9, "bath", "", "N2", -1}));
    Q_EMIT view->surfacePicked("bath", QString::fromStdString(b1));
    EXPECT_EQ(ws.selection.kind, 7U);
    EXPECT_EQ(ws.selection.itemId, "B1");
    // A wall belongs to no block, so its first pick already selects the surface.
    Q_EMIT view->surfacePicked("bath", "wall:2");
    EXPECT_EQ(ws.selection, (desktop::Selection{2, "bath", "wall:2", "", -1}));
}

TEST_F(Picks, APickInAnotherRoomMakesItCurrentFirst)
{
    session.project.rooms.push_back(model::rectRoom("Кухня", 2000, 2000, 2700));
    // The new room is made current, so that a pick in "bath" has to change rooms.
    ws.roomId = session.project.rooms[1].id;
    make();
    showProject();
    QSignalSpy rooms(&ws, &ui::Workspace::roomChanged);
    QSignalSpy selections(&ws, &ui::Workspace::selectionChanged);
    Q_EMIT view->objectPicked("bath", "cab");
    EXPECT_EQ(rooms.count(), 1);
    // One pick across rooms raises the signal twice, so listeners must bear more than one call for
    // it.
    EXPECT_EQ(selections.count(), 2);
    EXPECT_EQ(ws.roomId, "bath");
    EXPECT_EQ(ws.selection, (desktop::Selection{5, "bath", "", "cab", -1}));
    EXPECT_TRUE(view->gizmo().valid);
    Q_EMIT view->lightPicked("bath", "spot");
    // The room is current by now, so this pick raises no second roomChanged.
    EXPECT_EQ(rooms.count(), 1);
    EXPECT_EQ(ws.selection, (desktop::Selection{11, "bath", "", "spot", -1}));
    // Only the exact word "niche" gives kind 9; another case, an empty word or "solid" gives 7. N1
    // is a niche, yet it is selected as 7 for those words: the word decides, not the id.
    const std::pair<const char*, std::uint32_t> kinds[] = {{"niche", 9}, {"Niche", 7}, {"", 7}, {"solid", 7}};
    for (const auto& [kind, expected] : kinds) {
        Q_EMIT view->blockClicked("bath", kind, "N1");
        EXPECT_EQ(ws.selection.kind, expected) << kind;
    }
}

TEST_F(Picks, ThePreviewFollowsACatalogueReloadUnderTheSameArticle)
{
    make();
    showProject();
    ws.brush = fixtures::bathroom::kWallTile;
    Q_EMIT view->surfaceHovered("bath", "wall:0");
    settlePreview();
    const std::vector<Vec3> before = view->highlightLines();
    ASSERT_FALSE(before.empty());
    // Taken after the preview has settled, so a late push from the worker cannot be counted as a
    // recomputation.
    const int pushes = script->count("setOverlayLines");
    Q_EMIT ws.brushHoverChanged();
    settlePreview();
    EXPECT_EQ(script->count("setOverlayLines"), pushes) << "same key: not recomputed";
    session.catalog.skus[fixtures::bathroom::kWallTile].size = {200, 200};
    // The brush and the wall stay the same, so the new version is what tells the view that the
    // lines it holds are out of date.
    ++session.catalogVersion;
    Q_EMIT ws.brushHoverChanged();
    settlePreview();
    EXPECT_FALSE(view->highlightLines().empty());
    EXPECT_NE(view->highlightLines().size(), before.size());
}

TEST_F(Picks, ThePlanGeometryFollowsEveryNewPairOfVersions)
{
    make();
    showProject();
    // Document and catalogue versions that one number made of them (document × 4096 + catalogue)
    // would not tell apart, and plain steps of either.
    struct Case {
        std::uint64_t document, catalogue;
    };
    // Two neighbouring pairs fold to one number: 7 × 4096 + 4096 = 8 × 4096 + 0 = 32768, and 9 ×
    // 4096 + 4097 = 10 × 4096 + 1 = 40961. The other steps change one version only.
    const Case cases[] = {{7, 4096}, {8, 0}, {8, 1}, {9, 1}, {9, 4097}, {10, 1}};
    double width = 2000.0;
    for (const Case& c : cases) {
        session.documentVersion = c.document;
        session.catalogVersion = c.catalogue;
        // The room stretched in every step: a geometry kept from the step before would be stale.
        width += 100.0;
        model::Room& room = session.project.rooms[0];
        // The points at x = 0 stay, so the left wall holds still while the right edge goes from
        // 2100 to 2600 in steps of 100.
        for (geom::Vec2& p : room.contour)
            if (p.x > 1.0) p.x = width;
        const desktop::PlanGeometry* geometry = gpu->planGeometry("bath");
        ASSERT_NE(geometry, nullptr);
        double right = 0.0;
        for (const geom::Vec2& p : geometry->room.contour) right = std::max(right, p.x);
        // Exact equality is right here: the width is assigned to the points and carried through,
        // not computed again.
        EXPECT_EQ(right, width) << c.document << " / " << c.catalogue;
    }
}
