// Face pictures, the reveal of a moved layout start and the substrate hatch tiles.
#include <QApplication>

#include "plan_fixture.h"
#include "surface/resolve_surface.h"
#include "ui/plan/hatch_brush.h"

namespace qor::ui::testing {
namespace {

using FacePictureTest = PlanFixture;

// QImage::cacheKey() stays the same while an image is only shared or copied and changes once it is
// drawn into or replaced, so equal keys mean no face was rendered again.
TEST_F(FacePictureTest, WholePixelPansCopyFractionalPansAndTileModesRerender)
{
    openBathroom();
    host.show();
    view->fitView();
    view->setTileView(1);
    render();
    ASSERT_FALSE(view->faceCache.empty());
    auto keys = [&] {
        std::vector<qint64> k;
        for (const auto& [face, entry] : view->faceCache) k.push_back(entry.image.cacheKey());
        return k;
    };
    const std::vector<qint64> first = keys();
    view->offset += QPointF(7, -3);
    render();
    EXPECT_EQ(keys(), first);
    // Half a pixel off the grid the pictures were rendered on, so copying them would no longer put
    // their pixels on screen pixels.
    view->offset += QPointF(0.5, 0);
    render();
    EXPECT_NE(keys(), first);
    // Taken again after the fractional pan, so the last check sees the change of tile mode alone.
    const std::vector<qint64> second = keys();
    view->setTileView(0);
    render();
    EXPECT_NE(keys(), second);
}

TEST_F(FacePictureTest, ASettlingZoomScalesThePictureAFarZoomRerenders)
{
    openBathroom();
    host.show();
    view->fitView();
    view->setTileView(1);
    render();
    const qint64 before = view->faceCache.begin()->second.image.cacheKey();
    // The repaint timer is left alone here: while it runs the zoom counts as settling and the old
    // picture is drawn scaled.
    view->zoomBy(1.25);
    render();
    EXPECT_EQ(view->faceCache.begin()->second.image.cacheKey(), before);
    // With the 1.25 before it this asks for 3.75 times the scale the picture was rendered at, too
    // far to go on stretching it.
    view->zoomBy(3);
    render();
    EXPECT_NE(view->faceCache.begin()->second.image.cacheKey(), before);
}

TEST_F(FacePictureTest, ARerenderedPictureShrinksItsMarginToStayWithinTheCap)
{
    openBathroom();
    view->resize(4000, 3000);
    host.resize(4000, 3000);
    host.show();
    view->fitView();
    view->zoomBy(8);
    // Stopping the timer makes the zoom count as settled, so the next paint renders at the new
    // scale.
    view->repaintTimer.stop();
    view->setTileView(1);
    render();
    view->offset += QPointF(0.5, 0.5);  // a fractional pan re-renders with a margin
    render();
    for (const auto& [face, entry] : view->faceCache) {
        // The cap is 100,663,296 bytes. At 4 bytes a pixel the 4000 × 3000 view alone takes
        // 48,000,000, so the margin has to fit in the rest.
        EXPECT_LE(entry.image.sizeInBytes(), 96LL << 20);
        EXPECT_GT(entry.rect.width(), 0);
    }
}

TEST_F(FacePictureTest, PruningKeepsThePaintsFacesAndTwoOthers)
{
    openBathroom();
    host.show();
    view->fitView();
    view->setTileView(1);
    render();
    const std::size_t all = view->faceCache.size();
    ASSERT_GE(all, 1u);
    view->zoomBy(30);
    view->repaintTimer.stop();
    render();
    std::size_t stamped = 0;
    // A paint stamps the faces it uses with its serial. With one face stamped, for example, at
    // most three pictures may remain.
    for (const auto& [face, entry] : view->faceCache) stamped += entry.lastUsed == view->paintSerial;
    EXPECT_LE(view->faceCache.size(), stamped + 2);
}

TEST(FaceReveal, KeysTellRoomsApartAndSignaturesFollowTheStart)
{
    model::ResolvedSurface face;
    face.surface.key = "floor";
    EXPECT_EQ(faceRevealKey("a", face), "a|floor");
    face.surface.outline = {{10.4, -3.5}, {100, 0}, {100, 100}};
    // The outline adds a position in whole numbers to the key: 10.4 becomes 10 and -3.5 becomes
    // -4. Without an outline the key ends at the surface.
    EXPECT_EQ(faceRevealKey("a", face), "a|floor|10,-4");
    EXPECT_NE(faceRevealKey("a", face), faceRevealKey("b", face));
    const std::uint64_t automatic = layoutSignature(face);
    face.finish.autoStart = false;
    EXPECT_NE(layoutSignature(face), automatic);
    const std::uint64_t manual = layoutSignature(face);
    face.finish.start = model::StartPoint{{200, 300}};
    EXPECT_NE(layoutSignature(face), manual);
    EXPECT_EQ(revealCentre(face).x, 200);
    // -0.0 equals 0.0 but has other bits; a signature that told them apart would report a move
    // where nothing moved.
    face.params.origin = {-0.0, 0.0};
    const std::uint64_t negativeZero = layoutSignature(face);
    face.params.origin = {0.0, 0.0};
    EXPECT_EQ(layoutSignature(face), negativeZero);
}

using FaceRevealTest = PlanFixture;

// A reveal needs both a changed layout signature and a newer document version. The first call for
// a face only has a state to record, so it returns 1, the finished value.
TEST_F(FaceRevealTest, OnlyAMovedStartWithANewDocumentAnimates)
{
    openBathroom();
    Theme::instance().setMotion(true);
    model::ResolvedSurface face;
    face.surface.key = "floor";
    face.surface.outline = {{0, 0}, {1000, 0}, {1000, 1000}};
    EXPECT_EQ(view->revealProgress("bath", face), 1.0);
    face.params.origin = {50, 0};
    EXPECT_EQ(view->revealProgress("bath", face), 1.0);  // no document change
    face.params.origin = {80, 0};
    ++session.documentVersion;
    EXPECT_LT(view->revealProgress("bath", face), 1.0);
    EXPECT_EQ(view->revealProgress("other", face), 1.0);  // another room's face keeps its own state
    Theme::instance().setMotion(false);
    face.params.origin = {90, 0};
    ++session.documentVersion;
    // Forgets the earlier faces, so the next call records the layout afresh and the move after it
    // is tested with motion off.
    view->reveals.clear();
    EXPECT_EQ(view->revealProgress("bath", face), 1.0);
    face.params.origin = {10, 0};
    ++session.documentVersion;
    EXPECT_EQ(view->revealProgress("bath", face), 1.0);
    // The signature is kept up to date even without motion, so a move already shown is not taken
    // for a new one later.
    EXPECT_EQ(view->reveals.at(faceRevealKey("bath", face)).signature, layoutSignature(face));
    Theme::instance().setMotion(true);
}

TEST(HatchBrush, TilesAreSharedPerKindAndColourAndKeepTheirPixelSize)
{
    QBrush a, b, c, d;
    QColor ink(10, 20, 30), other(200, 20, 30);
    const QTransform zoom = QTransform::fromScale(4, -4);
    // hatchBrush changes the colour it is given, setting its alpha to 170, so each call gets a
    // fresh copy.
    QColor copy = ink;
    hatchBrush(a, static_cast<int>(model::BaseMaterial::Concrete), copy, zoom);
    EXPECT_EQ(copy.alpha(), 170);
    copy = ink;
    // Another material and another transform, yet the same tile as the first brush: neither is
    // part of what tells tiles apart here, while a different colour or hatch is.
    hatchBrush(b, static_cast<int>(model::BaseMaterial::Screed), copy, QTransform());
    copy = other;
    hatchBrush(c, static_cast<int>(model::BaseMaterial::Concrete), copy, zoom);
    copy = ink;
    hatchBrush(d, static_cast<int>(model::BaseMaterial::OldTile), copy, zoom);
    EXPECT_EQ(a.texture().cacheKey(), b.texture().cacheKey());
    EXPECT_NE(a.texture().cacheKey(), c.texture().cacheKey());
    EXPECT_NE(a.texture().cacheKey(), d.texture().cacheKey());
    EXPECT_EQ(a.texture().size(), QSize(36, 36));
    // The inverse, a scale of 0.25 and -0.25, cancels the painter's zoom and flip, so the 36 pixel
    // tile keeps its size on screen.
    EXPECT_EQ(a.transform(), zoom.inverted());
}

}  // namespace
}  // namespace qor::ui::testing
