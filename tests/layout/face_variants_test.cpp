/*
 * Checks how image variants are handed out to laid tiles, and the neighbour lists that tell which
 * tiles should not show the same image. Most tests lay a real pattern, call assignFaces, which
 * writes the variant into the pieces in place, and then read the variants back. The sheet test
 * builds its pieces by hand to control which chips belong together.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/face_variants.h"
#include "layout/lay_pattern.h"

using namespace qor;
using layout::LayoutParams;
using layout::LayoutResult;

namespace {

// Tiles are 600 × 300. The shifted origin cancels the half joint before the first tile, so tile
// corners fall on multiples of 600 + joint and 300 + joint, the positions the tests pass to
// pieceAt.
LayoutResult laid(double w, double h, double joint, const char* pattern = "straight")
{
    LayoutParams p;
    p.patternId = pattern;
    p.tileL = 600;
    p.tileW = 300;
    p.joint = joint;
    p.origin = {-joint / 2, -joint / 2};  // whole tiles from the face corner
    return layout::layPattern(geom::Shape{geom::rect(0, 0, w, h), {}}, p);
}

// Variants in piece order, so two results can be compared as a whole.
std::vector<int> variants(const LayoutResult& r)
{
    std::vector<int> out;
    for (const auto& piece : r.pieces) out.push_back(piece.variant);
    return out;
}

// The piece whose whole tile starts at this corner.
std::size_t pieceAt(const LayoutResult& r, double x, double y)
{
    for (std::size_t k = 0; k < r.pieces.size(); ++k) {
        const geom::Box b = geom::bounds(r.pieces[k].outline);
        if (std::abs(b.minX - x) < 1e-6 && std::abs(b.minY - y) < 1e-6) return k;
    }
    // The piece count stands for "not found"; it is no valid index, so check it before use.
    return r.pieces.size();
}

}  // namespace

TEST(FaceVariants, SingleImageLeavesEveryVariantAtZero)
{
    LayoutResult r = laid(2400, 1200, 2);
    // A value no call here should produce, so the zeros below prove that assignFaces overwrites
    // old variants rather than skipping the layout.
    for (auto& piece : r.pieces) piece.variant = 5;
    // No counts, a count of one and a count of zero all amount to a single image. In the last list
    // the 4 belongs to an entry these pieces do not use.
    for (const std::vector<std::int32_t>& counts : {std::vector<std::int32_t>{}, {1}, {0}, {1, 4}}) {
        layout::assignFaces(r, counts, 7, 2);
        EXPECT_EQ(variants(r), std::vector<int>(r.pieces.size(), 0));
    }
}

TEST(FaceVariants, RowOfTilesAlternates)
{
    LayoutResult r = laid(2400, 300, 0);
    ASSERT_EQ(r.pieces.size(), 4u);
    layout::assignFaces(r, {2}, 3, 0);
    const auto v = variants(r);
    // With two images, differing from the next tile at each step means strict alternation along
    // the row.
    for (std::size_t k = 0; k + 1 < v.size(); ++k) EXPECT_NE(v[k], v[k + 1]);
}

TEST(FaceVariants, SameSeedSamePictureOtherSeedsDiffer)
{
    LayoutResult a = laid(3000, 2400, 2);
    // Copied before any assignment, so both layouts start out equal and only the seed can make
    // them differ.
    LayoutResult b = a;
    layout::assignFaces(a, {4}, 11, 2);
    layout::assignFaces(b, {4}, 11, 2);
    EXPECT_EQ(variants(a), variants(b));
    // One differing seed out of four is enough, since a single other seed might happen to give the
    // same picture.
    bool differs = false;
    for (std::uint32_t seed = 12; seed < 16; ++seed) {
        layout::assignFaces(b, {4}, seed, 2);
        differs = differs || variants(b) != variants(a);
    }
    EXPECT_TRUE(differs);
    for (const int v : variants(a)) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 4);
    }
}

TEST(FaceVariants, TwoImagesMakeACheckerboardAcrossEveryJoint)
{
    LayoutResult r = laid(3000, 1500, 2);
    layout::assignFaces(r, {2}, 1, 2);
    EXPECT_EQ(layout::sameFacePairs(r, 2), (std::pair<std::int32_t, std::int32_t>{0, 0}));
    const std::size_t first = pieceAt(r, 0, 0);
    const std::size_t diagonal = pieceAt(r, 602, 302);
    ASSERT_LT(diagonal, r.pieces.size());
    // In a checkerboard diagonal tiles show the same image. This does not count as a repeated pair
    // above, because at a joint of 2 they lie 2.83 mm apart, too far to be neighbours.
    EXPECT_EQ(r.pieces[first].variant, r.pieces[diagonal].variant);
}

TEST(FaceVariants, NeighboursAcrossJointsAndCorners)
{
    const struct {
        double joint;
        std::size_t count;      // neighbours of the corner tile
        bool diagonalCorner;    // the diagonal tile is a corner neighbour
    } cases[] = {
        {2, 2, false},  // diagonal tiles 2.83 mm apart, beyond 2.5
        {1, 3, true},   // 1.41 mm apart, within 1.5
    };
    // The corner tile has one neighbour to the right and one above; the diagonal one joins them
    // only if its distance, joint × √2, is within the joint plus 0.5 mm.
    for (const auto& c : cases) {
        const LayoutResult r = laid(3000, 1500, c.joint);
        const auto lists = layout::tileNeighbours(r, c.joint);
        const std::size_t first = pieceAt(r, 0, 0);
        const std::size_t right = pieceAt(r, 600 + c.joint, 0);
        const std::size_t diagonal = pieceAt(r, 600 + c.joint, 300 + c.joint);
        ASSERT_EQ(lists[first].size(), c.count) << c.joint;
        for (const auto& nb : lists[first]) {
            const bool isDiagonal = static_cast<std::size_t>(nb.index) == diagonal;
            // Tiles facing each other along a side are edge neighbours; the diagonal one, met only
            // at a corner, is not.
            EXPECT_EQ(nb.edge, !isDiagonal);
            if (static_cast<std::size_t>(nb.index) == right) {
                // The relation must run both ways: if the right tile is listed for the first, the
                // first is listed for the right.
                const auto& back = lists[right];
                EXPECT_TRUE(std::any_of(back.begin(), back.end(),
                                        [&](const auto& x) { return static_cast<std::size_t>(x.index) == first; }));
            }
        }
        const bool hasDiagonal = std::any_of(lists[first].begin(), lists[first].end(),
                                             [&](const auto& nb) { return static_cast<std::size_t>(nb.index) == diagonal; });
        EXPECT_EQ(hasDiagonal, c.diagonalCorner);
    }
}

TEST(FaceVariants, OtherSlotsAreNeverNeighbours)
{
    LayoutParams p;
    p.patternId = "checker";
    p.tileL = p.tileW = 300;
    p.joint = 0;
    const LayoutResult r = layout::layPattern(geom::Shape{geom::rect(0, 0, 2000, 2000), {}}, p);
    ASSERT_EQ(r.error, "");
    const auto lists = layout::tileNeighbours(r, 0);
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        for (const auto& nb : lists[i]) {
            EXPECT_EQ(r.pieces[i].slot, r.pieces[static_cast<std::size_t>(nb.index)].slot);
            // In a checker pattern the tiles sharing a side have different slots, so they are left
            // out of the lists although they touch.
            EXPECT_FALSE(nb.edge);
            ++pairs;
        }
    }
    // Without this the test would also pass on empty lists, where the loops check nothing.
    EXPECT_GT(pairs, 0u);  // tiles of one slot meet only at their corners
}

TEST(FaceVariants, PictureSheetsShareOneImagePerSheet)
{
    const struct {
        std::int32_t images;
        std::vector<int> expected;
    } cases[] = {{3, {0, 1, 2, 0}}, {2, {0, 0, 0, 1}}};
    // Three images go round sheet by sheet, while with two the first three sheets share an image,
    // so neighbouring sheets may repeat one, unlike single tiles.
    for (const auto& c : cases) {
        LayoutResult r;
        for (std::int32_t sheet = 0; sheet < 4; ++sheet) {
            for (int chip = 0; chip < 2; ++chip) {
                layout::LaidTile piece;
                piece.sheet = sheet;
                // Two 48 mm chips at a 50 mm pitch fill a 98 mm sheet, and the next sheet starts
                // at 100, so the gap is 2 mm within and between sheets.
                piece.outline = geom::rect(100.0 * sheet + 50 * chip, 0, 48, 48);
                r.pieces.push_back(piece);
            }
            // Pushed once per sheet, so the position in sheetOutlines equals the sheet number
            // stored in its chips.
            r.sheetOutlines.push_back(geom::rect(100.0 * sheet, 0, 98, 98));
        }
        r.sheets = 4;
        layout::assignFaces(r, {c.images}, 0, 2);
        for (std::size_t k = 0; k < r.pieces.size(); ++k)
            EXPECT_EQ(r.pieces[k].variant, c.expected[k / 2]) << c.images << " sheet " << k / 2;
    }
}
