// Golden outputs of the estimate: the ten-room project of the estimate benchmark and the reference
// bathroom, each line with its quantities and amounts, the tallies, the totals and the cut list of
// the bathroom. They hold the results still while the estimate is made faster; the files are
// rewritten by running with QOR_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include "estimate/estimate.h"
#include "fixtures/estimate_rooms.h"
#include "fixtures/golden_text.h"
#include "fixtures/reference_bathroom.h"
#include "model/project.h"
#include "surface/room_surfaces.h"

namespace {

using namespace qor::model;
using fixtures::golden::Text;

void writeLine(Text& out, const char* tag, const EstimateLine& l)
{
    out.tag(tag).word(l.key).word(l.kind).word(l.unit).word(l.priceUnit).num(l.qty, 4).integer(l.unitPrice);
    out.integer(l.sum).integer(l.discount).integer(l.whole).integer(l.cuts).integer(l.cutTiles).integer(l.sheets);
    out.integer(l.savedTiles).integer(l.withReserve).integer(l.bought).integer(l.packs);
    out.num(l.m2, 4).num(l.laidM2, 4).num(l.kg, 4).num(l.reserve, 4).num(l.lengthM, 4);
    out.num(l.overagePct, 4).num(l.cutWastePct, 4).num(l.reservePct, 4);
}

// FNV-1a of every cut piece's texts and numbers: the cut list of a large project in one token.
std::int64_t cutTextHash(const ProjectEstimate& e)
{
    std::uint64_t h = 1469598103934665603ull;
    Text text;
    for (const CutPiece& c : e.cuts) {
        text.s.clear();
        text.word(c.sku).word(c.roomId).word(c.roomName).word(c.surfaceKey).word(c.surfaceName).word(c.region);
        text.integer(c.number).integer(c.tile).integer(c.fromOffcut);
        for (const char ch : text.s) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    }
    return static_cast<std::int64_t>(h >> 1);
}

// Sums of the cut pieces' sizes, places and boxes.
std::string cutSums(const ProjectEstimate& e)
{
    double size = 0.0, place = 0.0, box = 0.0;
    for (const CutPiece& c : e.cuts) {
        size += c.length + c.width;
        place += c.x + c.y;
        box += c.bounds.minX + c.bounds.minY + c.bounds.maxX + c.bounds.maxY;
    }
    Text out;
    out.num(size, 2).num(place, 2).num(box, 2);
    return out.s.substr(1);
}

// The estimate's lines, tallies and totals; the cut list in full when `cuts`, else its length.
std::string estimateText(const ProjectEstimate& e, bool cuts)
{
    Text out;
    for (const EstimateLine& l : e.lines) writeLine(out, "line", l);
    for (const EstimateLine& l : e.excluded) writeLine(out, "excluded", l);
    for (const RoomTally& room : e.rooms) {
        out.tag("room").word(room.roomId).num(room.laidM2, 4).num(room.otherM2, 4).integer(room.cuts);
        out.integer(room.holes).integer(room.decor).num(room.miterM, 4).integer(room.tileShare);
        for (const FaceTally& f : room.faces) {
            out.tag("face").word(f.key).integer(f.horizontal).num(f.laidM2, 4).num(f.otherM2, 4).word(f.base);
            out.integer(f.cuts).integer(f.holes).integer(f.decor).word(f.groutSku).integer(f.tileShare);
            for (const SlotUsage& u : f.usage)
                out.tag("usage").word(u.sku).num(u.m2, 4).integer(u.whole).integer(u.cut).integer(u.share);
        }
    }
    out.tag("cuts").integer(static_cast<std::int64_t>(e.cuts.size()));
    if (!cuts) out.tag("cutsums").integer(cutTextHash(e)).word(cutSums(e));
    if (cuts)
        for (const CutPiece& c : e.cuts) {
            out.tag("cut").integer(c.number).word(c.sku).word(c.surfaceKey).word(c.region).num(c.length, 2);
            out.num(c.width, 2).integer(c.tile).integer(c.fromOffcut).num(c.x, 2).num(c.y, 2);
        }
    out.tag("totals").integer(e.subtotal).integer(e.lineDiscounts).integer(e.projectDiscount).integer(e.vat);
    out.integer(e.total).integer(static_cast<std::int64_t>(e.warnings.size()));
    return out.s;
}

TEST(GoldenEstimate, TenRoomProject)
{
    Project project;
    const Catalog catalog = fixtures::estimate_rooms::benchCatalog();
    for (int i = 0; i < fixtures::estimate_rooms::kRooms; ++i)
        project.rooms.push_back(fixtures::estimate_rooms::benchRoom(i));
    EXPECT_TRUE(fixtures::golden::matchesGolden(estimateText(computeEstimate(project, catalog, {}), false),
                                                "estimate_ten_rooms"));
}

TEST(GoldenEstimate, ReferenceBathroom)
{
    Project project;
    const Catalog catalog = fixtures::bathroom::bathCatalog();
    project.rooms.push_back(fixtures::bathroom::bathRoom(catalog));
    EXPECT_TRUE(fixtures::golden::matchesGolden(estimateText(computeEstimate(project, catalog, {}), true),
                                                "estimate_bathroom"));
}

}  // namespace
