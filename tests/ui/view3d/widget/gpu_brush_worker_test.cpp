// A tile taken on the brush is laid on the current room's faces by a worker, so that the first hover
// over a face finds its automatic start searched and draws the joints within a frame.

#include <QCoreApplication>
#include <QThreadPool>

#include "desktop/interact/brush_preview.h"
#include "ui/view3d/widget/gpu_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;

namespace {

using BrushWorker = GpuFixture;

/// Adds a copy of the bathroom's wall tile in a size no face was laid with, and returns its id.
std::string addUnlaidWallTile(desktop::Session& session, const char* id, double length, double width)
{
    model::Sku sku = session.catalog.skus.at(fixtures::bathroom::kWallTile);
    sku.id = id;
    sku.size = {length, width};
    session.catalog.skus[sku.id] = sku;
    ++session.catalogVersion;
    return sku.id;
}

/// Whether the preview of the tile on the face needs no start search any more.
bool searchedAlready(desktop::GpuViewport& gpu, const desktop::Session& session, const std::string& key,
                     const std::string& sku)
{
    const desktop::BrushTarget target = gpu.brushTarget("bath", key, Qt::NoModifier);
    return desktop::cachedTileBrushPreview(*gpu.planGeometry("bath"), target, sku, session.catalog, 2.0, 6000)
        .has_value();
}

}  // namespace

TEST_F(BrushWorker, TakingATileLaysTheRoomsFacesOnAWorkerBeforeTheHover)
{
    make();
    showProject();
    const std::string sku = addUnlaidWallTile(session, "brush-worker-a", 613.7, 287.3);
    // The walls whose preview would search a start: the first of them at least.
    std::vector<std::string> unsearched;
    for (const model::Surface& face : gpu->planGeometry("bath")->faces)
        if (face.key.rfind("wall:", 0) == 0 && !searchedAlready(*gpu, session, face.key, sku)) unsearched.push_back(face.key);
    ASSERT_FALSE(unsearched.empty());
    ws.setBrush(sku);
    QThreadPool::globalInstance()->waitForDone();
    for (const std::string& key : unsearched) EXPECT_TRUE(searchedAlready(*gpu, session, key, sku)) << key;
    // The hover then draws what the preview lays.
    Q_EMIT view->surfaceHovered("bath", QString::fromStdString(unsearched.front()));
    const std::vector<desktop::Segment3> expected =
        desktop::tileBrushPreview(*gpu->planGeometry("bath"), gpu->brushTarget("bath", unsearched.front(), Qt::NoModifier),
                                  sku, session.catalog, 2.0, 6000);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(view->highlightLines().size(), 2 * expected.size());
}

// A hover that reaches a face before any worker searched the tile's start there does not search it
// on the window's thread: the joints are not drawn at once, a worker lays them, and the hover draws
// what the preview lays once it is back. A hover gone elsewhere meanwhile keeps its own.
TEST_F(BrushWorker, AHoverBeforeTheSearchDrawsTheJointsOnceAWorkerLaidThem)
{
    make();
    showProject();
    const std::string sku = addUnlaidWallTile(session, "brush-worker-b", 617.1, 289.9);
    std::vector<std::string> unsearched;
    for (const model::Surface& face : gpu->planGeometry("bath")->faces)
        if (face.key.rfind("wall:", 0) == 0 && !searchedAlready(*gpu, session, face.key, sku)) unsearched.push_back(face.key);
    ASSERT_GE(unsearched.size(), 2u);
    // The brush taken without the room's warm-up, as if the hover came before it reached the face.
    ws.brush = sku;
    for (const bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "the hover stays" : "the hover moves on");
        const std::string& key = unsearched[stays ? 0 : 1];
        Q_EMIT view->surfaceHovered("bath", QString::fromStdString(key));
        EXPECT_TRUE(view->highlightLines().empty());
        if (!stays) Q_EMIT view->surfaceHovered("bath", QString());
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_TRUE(searchedAlready(*gpu, session, key, sku));
        QCoreApplication::processEvents();
        const std::vector<desktop::Segment3> expected = desktop::tileBrushPreview(
            *gpu->planGeometry("bath"), gpu->brushTarget("bath", key, Qt::NoModifier), sku, session.catalog, 2.0, 6000);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(view->highlightLines().size(), stays ? 2 * expected.size() : 0u);
    }
}
