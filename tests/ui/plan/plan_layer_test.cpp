// The plan's lower layers kept as a picture: a copied picture matches a fresh paint and leaves the
// same tips and face pictures behind, every kind of change shows in the very next paint, a running
// reveal keeps the picture from being copied, and lamps copied from their pictures match lamps
// stroked directly.
#include <QThread>

#include "input_fixture.h"
#include "ui/thumbs/face_tiles.h"
#include "ui/thumbs/tile_images.h"
#include "ui/workspace/light_paint.h"

namespace qor::ui::testing {
namespace {

class PlanLayerTest : public InputFixture {
protected:
    /// A paint with nothing kept: no layer picture and no face pictures.
    QImage freshRender()
    {
        view->planLayer = {};
        view->faceCache.clear();
        return render();
    }
    static std::vector<std::pair<QRectF, QString>> tipsOf(const PlanView& v)
    {
        std::vector<std::pair<QRectF, QString>> tips;
        for (const PlanView::TipArea& tip : v.hoverTips) tips.emplace_back(tip.rect, tip.text);
        return tips;
    }
};

TEST_F(PlanLayerTest, ACopiedLayerMatchesAFreshPaintAndLeavesTheSameTipsAndPictures)
{
    openFurnished();
    for (int mode : {0, 1, 2}) {
        view->setTileView(mode);
        const QImage fresh = freshRender();
        const auto tips = tipsOf(*view);
        const std::size_t pictures = view->faceCache.size();
        for (int repaint = 0; repaint < 3; ++repaint) {
            const QImage copied = render();
            EXPECT_TRUE(view->planLayer.reusable);
            EXPECT_EQ(pixelDifference(copied, fresh, 0).count, 0) << "mode " << mode << " repaint " << repaint;
            EXPECT_EQ(tipsOf(*view), tips) << "mode " << mode;
            EXPECT_EQ(view->faceCache.size(), pictures) << "mode " << mode;
        }
    }
}

TEST_F(PlanLayerTest, EveryKindOfChangeShowsInTheNextPaint)
{
    openFurnished();
    view->setTileView(1);
    model::Room& room = session.project.rooms[0];
    const auto documentEdit = [&] {
        ++session.documentVersion;
        Q_EMIT ws.documentChanged();
    };
    const struct {
        const char* what;
        std::function<void()> change;
        bool seen;  ///< the change alters the picture (else it only must not leave it stale)
    } cases[] = {
        {"document", [&] { room.objects[0].pos[0] += 400; documentEdit(); }, true},
        {"drawings", [&] {
             session.project.floorPlan.walls[0].material = model::BaseMaterial::Gypsum;
             Q_EMIT ws.drawingsChanged();
         }, true},
        {"catalogue", [&] {
             session.catalog.skus[fixtures::bathroom::kFloorTile].color = "#40A040";
             ++session.catalogVersion;
             view->update();
         }, true},
        {"theme", [&] { Theme::instance().apply(2); }, true},
        {"theme back", [&] { Theme::instance().apply(1); }, true},
        {"tile view", [&] { view->setTileView(2); }, true},
        {"narrow-cut marking", [&] { setNarrowCutMarking(false); }, true},
        {"narrow-cut marking back", [&] { setNarrowCutMarking(true); }, true},
        {"tile images", [&] { Q_EMIT TileImages::instance().ready(); }, false},
        {"underlay", [&] {
             QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
             picture.fill(Qt::red);
             view->underlay = picture;
             view->underlayPos = {-1500, 3000};  // beside the room, where no floor covers it
         }, true},
        {"underlay opacity", [&] { view->underlayOpacity = 1.0; }, true},
        {"selection", [&] { ws.select({5, "bath", {}, "o1", -1}); }, true},
        {"hover", [&] { view->hoverSelection = {6, "bath", {}, room.showerZones.at(0).id, -1}; }, true},
        {"pan", [&] { view->offset += QPointF(3, 0); }, true},
        {"zoom", [&] { view->zoomBy(1.25); }, true},
        {"zoom settled", [&] { view->repaintTimer.stop(); }, false},
        {"room", [&] { ws.setRoom("bath"); }, false},
        {"project", [&] {
             session.newProject("Пусто", 2700);
             ws.reset();
         }, true},
    };
    render();
    QImage before = render();  // the second paint keeps the picture the first change must not reuse
    for (const auto& c : cases) {
        c.change();
        const QImage next = render();
        const bool settling = view->repaintTimer.isActive();
        if (c.seen) {
            EXPECT_GT(pixelDifference(next, before, 0).count, 0) << c.what;
        }
        // While a zoom settles the face pictures are drawn scaled, which a fresh paint cannot be.
        if (!settling) {
            EXPECT_EQ(pixelDifference(next, freshRender(), 0).count, 0) << c.what;
        }
        before = render();
    }
}

TEST_F(PlanLayerTest, APreviewCopyIsPaintedDirectlyAndItsEndShowsTheProjectAgain)
{
    openFurnished();
    const QImage plain = render();
    model::Project moved = session.project;
    moved.rooms[0].objects[0].pos[0] += 500;
    view->previewProject = moved;
    view->rebuildGeometry();
    const QImage preview = render();
    EXPECT_FALSE(view->planLayer.reusable);
    EXPECT_GT(pixelDifference(preview, plain, 0).count, 0);
    EXPECT_EQ(pixelDifference(render(), preview, 0).count, 0);
    view->dropPreview();
    view->rebuildGeometry();
    EXPECT_EQ(pixelDifference(render(), plain, 0).count, 0);
}

TEST_F(PlanLayerTest, ARunningRevealIsNeverCopied)
{
    openFurnished();
    Theme::instance().setMotion(true);
    render();
    model::SurfaceFinish& floor = session.project.rooms[0].finishes["floor"];
    floor.autoStart = false;
    floor.start = model::StartPoint{{400, 600}};
    ++session.documentVersion;
    Q_EMIT ws.documentChanged();
    render();  // painted directly after the change, kept by the next paint unless the reveal runs
    render();
    EXPECT_FALSE(view->planLayer.reusable);
    QThread::msleep(static_cast<unsigned long>(Theme::instance().metrics().planAnimMs) + 20);
    const QImage done = render();
    EXPECT_TRUE(view->planLayer.reusable);
    EXPECT_EQ(pixelDifference(done, freshRender(), 0).count, 0);
}

TEST(LampPicture, CopiedLampsMatchLampsStrokedDirectly)
{
    Theme::instance().apply(1);
    // 0.25 px per mm from a whole-pixel origin puts every lamp on a quarter pixel.
    const QTransform view(0.25, 0, 0, -0.25, 20, 380);
    model::Room room;
    room.id = "r";
    room.height = 2700;
    const model::LightKind kinds[] = {model::LightKind::Spot, model::LightKind::Surface, model::LightKind::Pendant,
                                      model::LightKind::Strip, model::LightKind::Mirror, model::LightKind::Sconce};
    for (int i = 0; i < 24; ++i) {
        model::Light light;
        light.id = "l" + std::to_string(i);
        light.kind = kinds[i % 6];
        light.vertical = light.kind == model::LightKind::Strip;
        light.x = 200 + (i % 6) * 250 + i;  // quarter-pixel phases 0 … 3
        light.y = 200 + (i / 6) * 300 + 3 * i;
        light.rotation = i * 15.0;
        light.size = i % 2 ? 300 : 0;
        light.beam = 60;
        light.z = 1800;
        light.fromCeiling = false;
        room.lights.push_back(light);
    }
    const desktop::Selection selected{11, "r", {}, "l3", -1}, hovered{11, "r", {}, "l4", -1};
    QImage copied(440, 400, QImage::Format_ARGB32_Premultiplied), stroked = copied;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass copies pictures made by the first
        copied.fill(Qt::white);
        QPainter p(&copied);
        p.setRenderHint(QPainter::Antialiasing, true);
        paintRoomLights(p, room, view, selected, hovered);
    }
    stroked.fill(Qt::white);
    {
        QPainter p(&stroked);
        p.setRenderHint(QPainter::Antialiasing, true);
        for (const model::Light& light : room.lights)
            paintLightSymbol(p, view, light, room.height, light.id == "l3", light.id == "l4", false);
    }
    int inked = 0, off = 0;
    for (int y = 0; y < copied.height(); ++y)
        for (int x = 0; x < copied.width(); ++x) {
            const QColor a = copied.pixelColor(x, y), b = stroked.pixelColor(x, y);
            inked += b != Qt::white;
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            off += d > 3;
        }
    EXPECT_GT(inked, 3000);
    EXPECT_EQ(off, 0);
}

}  // namespace
}  // namespace qor::ui::testing
