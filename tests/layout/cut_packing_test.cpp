#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "layout/cut_packing.h"

using qor::layout::packCutPieces;
using qor::layout::PackOptions;
using qor::layout::PackPlacement;
using qor::layout::PackResult;
using qor::model::PackItem;

namespace {

const PackOptions kSaw{2.0, 30.0};

PackResult pack600x300(const std::vector<PackItem>& pieces)
{
    return packCutPieces(pieces, 600, 300, kSaw);
}

/// The packing by its definition: every free rectangle of every opened tile, oldest first, looked at
/// for each piece, the smallest that holds it taken (the earliest of equal areas).
PackResult packByScan(std::vector<PackItem> pieces, double tw, double th, const PackOptions& o)
{
    struct Free {
        int tile;
        double x, y, w, h;
    };
    auto area = [](const PackItem& p) {
        const double a = p.length * p.width;
        return std::isnan(a) ? std::numeric_limits<double>::infinity() : a;
    };
    std::stable_sort(pieces.begin(), pieces.end(), [&](const auto& p, const auto& q) { return area(p) > area(q); });
    auto extent = [](double v, double side) { return std::isnan(v) ? side : std::min(std::max(v, 0.0), side); };
    PackResult out;
    std::vector<Free> free;
    for (const PackItem& piece : pieces) {
        const double c = extent(piece.length, tw);
        const double d = extent(piece.width, th);
        int best = -1;
        double bestArea = 1e300;
        for (std::size_t i = 0; i < free.size(); ++i) {
            const Free& r = free[i];
            if (c <= r.w + 1e-6 && d <= r.h + 1e-6 && r.w * r.h < bestArea) {
                best = static_cast<int>(i);
                bestArea = r.w * r.h;
            }
        }
        Free r{out.tiles, 0, 0, tw, th};
        if (best < 0) {
            ++out.tiles;
        } else {
            r = free[static_cast<std::size_t>(best)];
            free.erase(free.begin() + best);
            ++out.fromOffcuts;
        }
        out.placements.push_back({piece.index, r.tile, r.x, r.y});
        const double a = r.w - c - o.kerf;
        const double b = r.h - d - o.kerf;
        const bool beside = a * r.h >= b * r.w;
        const Free first = beside ? Free{r.tile, r.x + c + o.kerf, r.y, a, r.h} : Free{r.tile, r.x, r.y + d + o.kerf, r.w, b};
        const Free second = beside ? Free{r.tile, r.x, r.y + d + o.kerf, c, b} : Free{r.tile, r.x + c + o.kerf, r.y, a, d};
        for (const Free& part : {first, second})
            if (part.w >= o.minFree && part.h >= o.minFree) free.push_back(part);
    }
    return out;
}

}  // namespace

TEST(CutPacking, NoPiecesOpenNoTiles)
{
    const PackResult r = pack600x300({});
    EXPECT_EQ(r.tiles, 0);
    EXPECT_TRUE(r.placements.empty());
    EXPECT_EQ(r.fromOffcuts, 0);
}

TEST(CutPacking, SecondPieceReusesTheStripBesideTheFirst)
{
    // 300 × 300 leaves a 298 mm strip beside it (the strip above, −2 mm high, is dropped).
    const PackResult fits = pack600x300({{290, 300, 2}, {300, 300, 1}});
    EXPECT_EQ(fits.tiles, 1);
    EXPECT_EQ(fits.fromOffcuts, 1);
    EXPECT_EQ(fits.placements, (std::vector<PackPlacement>{{1, 0, 0, 0}, {2, 0, 302, 0}}));

    const PackResult tooWide = pack600x300({{300, 300, 1}, {299, 300, 2}});
    EXPECT_EQ(tooWide.tiles, 2);
    EXPECT_EQ(tooWide.fromOffcuts, 0);
    EXPECT_EQ(tooWide.placements[1], (PackPlacement{2, 1, 0, 0}));
}

TEST(CutPacking, FitToleranceIsOneMillionthOfAMillimetre)
{
    const double strip = 600.0 - 300.0 - 2.0;
    EXPECT_EQ(pack600x300({{300, 300, 1}, {strip + 1e-6, 300, 2}}).tiles, 1);
    EXPECT_EQ(pack600x300({{300, 300, 1}, {strip + 0.01, 300, 2}}).tiles, 2);
}

TEST(CutPacking, LowWidePieceKeepsTheStripAboveWhole)
{
    // 500 × 100: beside, 98 × 300 weighs less than above, 600 × 198, so the full-width strip comes
    // first and the strip beside reaches only the piece's height. 90 × 90 then takes the smallest
    // rectangle that holds it, the 98 × 100 one.
    const PackResult r = pack600x300({{90, 90, 3}, {400, 120, 2}, {500, 100, 1}});
    EXPECT_EQ(r.tiles, 1);
    EXPECT_EQ(r.fromOffcuts, 2);
    EXPECT_EQ(r.placements,
              (std::vector<PackPlacement>{{1, 0, 0, 0}, {2, 0, 0, 102}, {3, 0, 502, 0}}));
}

TEST(CutPacking, TiesKeepTheGivenOrderOfPiecesAndOfOffcuts)
{
    // Both 300 × 300 pieces open a tile, in input order; the 100 × 100 one takes the offcut of the
    // first tile, made before the equal one of the second.
    const PackResult r = pack600x300({{100, 100, 3}, {300, 300, 1}, {300, 300, 2}});
    EXPECT_EQ(r.placements,
              (std::vector<PackPlacement>{{1, 0, 0, 0}, {2, 1, 0, 0}, {3, 0, 302, 0}}));
}

TEST(CutPacking, OffcutsBelowTheMinimumAreThrownAway)
{
    // 569 × 300 leaves a 29 mm strip, below the 30 mm minimum.
    const PackResult r = pack600x300({{569, 300, 1}, {20, 300, 2}});
    EXPECT_EQ(r.tiles, 2);
    EXPECT_EQ(r.fromOffcuts, 0);
}

TEST(CutPacking, PieceLargerThanTheTileUsesAWholeTile)
{
    const PackResult r = pack600x300({{700, 350, 1}, {10, 10, 2}});
    EXPECT_EQ(r.tiles, 2);
    EXPECT_EQ(r.placements[0], (PackPlacement{1, 0, 0, 0}));
}

TEST(CutPacking, PieceOfUnknownSizeDoesNotWidenTheOffcuts)
{
    // Extents taken from an empty bounds box are hugely negative; the piece counts as empty, and
    // the offcut left beside it is narrower than the tile, so a full-size piece needs a new tile.
    const PackResult r = pack600x300({{-2e300, -2e300, 1}, {600, 300, 2}});
    EXPECT_EQ(r.tiles, 2);
    EXPECT_EQ(r.fromOffcuts, 0);
}

TEST(CutPacking, PlacesEveryPieceAsAScanOfEveryOffcutWould)
{
    // Sizes on a coarse grid make many equal areas and exact fits; a few pieces are empty, larger
    // than the tile or of unknown size. Saws and minimum offcuts include none at all.
    std::mt19937 random(7);
    const std::vector<PackOptions> options = {{2.0, 30.0}, {0.0, 0.0}, {3.0, 5.0}, {1.5, -1.0}};
    for (int round = 0; round < 200; ++round) {
        const double tw = 100.0 + 10.0 * static_cast<double>(random() % 60);
        const double th = 100.0 + 10.0 * static_cast<double>(random() % 60);
        std::vector<PackItem> pieces;
        const int count = 1 + static_cast<int>(random() % 300);
        for (int i = 0; i < count; ++i) {
            const unsigned kind = random() % 40;
            double l = 5.0 * static_cast<double>(random() % 130);
            double w = 5.0 * static_cast<double>(random() % 130);
            if (kind == 0) l = std::numeric_limits<double>::quiet_NaN();
            if (kind == 1) w = -2e300;
            if (kind == 2) l = tw - 1e-7;
            pieces.push_back({l, w, i});
        }
        const PackOptions& o = options[static_cast<std::size_t>(round) % options.size()];
        const PackResult expected = packByScan(pieces, tw, th, o);
        ASSERT_EQ(packCutPieces(pieces, tw, th, o), expected) << "round " << round;
    }
}

TEST(CutPacking, LongListsArePlacedAsAScanOfEveryOffcutWould)
{
    // Lists of thousands of pieces, ordered otherwise than short ones: many equal areas, zero areas
    // of both signs (which tie), negative areas of unknown bounds, NaN and infinite areas, in an
    // order that mixes them, so that any tie taken out of the given order shows in the placements.
    std::mt19937 random(11);
    const double inf = std::numeric_limits<double>::infinity();
    for (const int count : {255, 256, 257, 1000, 4000}) {
        std::vector<PackItem> pieces;
        for (int i = 0; i < count; ++i) {
            double l = 10.0 * static_cast<double>(random() % 40);
            double w = 10.0 * static_cast<double>(random() % 25);
            switch (random() % 16) {
            case 0: l = 0.0; w = -5.0; break;  // area -0
            case 1: l = 0.0; w = 5.0; break;   // area +0
            case 2: w = -w - 1.0; break;       // negative area
            case 3: l = std::numeric_limits<double>::quiet_NaN(); break;
            case 4: l = inf; break;
            default: break;
            }
            pieces.push_back({l, w, i});
        }
        ASSERT_EQ(packCutPieces(pieces, 600, 300, kSaw), packByScan(pieces, 600, 300, kSaw)) << count << " pieces";
    }
}

TEST(CutPacking, OrderFromAnEarlierListIsTheOrderSortedAnew)
{
    // An edit of one room replaces one run of an article's pieces; the pieces around the run keep
    // their earlier order. Areas on a coarse grid tie across the run's edges, zeros come in both
    // signs, and NaN sorts as the largest, so any slip in the kept order or the merge shows.
    struct Edit {
        const char* name;
        std::size_t at;        ///< where the run starts
        std::size_t removed;   ///< earlier pieces the run replaces
        std::size_t added;     ///< pieces in their place
        bool putBack = false;  ///< the pieces in their place are the removed ones
    };
    const std::vector<Edit> edits = {
        {"a run replaced at the start", 0, 30, 45},
        {"a run replaced in the middle", 900, 40, 40},
        {"a run removed in the middle", 500, 60, 0},
        {"a run added in the middle", 500, 0, 60},
        {"a run replaced at the end", 1170, 30, 10},
        {"nothing changed", 600, 0, 0},
        {"equal pieces put back", 300, 20, 20, true},
        {"too much changed to keep", 100, 700, 900},
        {"the list emptied", 0, 1200, 0},
    };
    std::mt19937 random(23);
    const auto randomPiece = [&random](int index) {
        PackItem p{10.0 * static_cast<double>(random() % 12), 10.0 * static_cast<double>(random() % 9), index};
        if (random() % 20 == 0) p = {0.0, -5.0, index};
        if (random() % 30 == 0) p.length = std::numeric_limits<double>::quiet_NaN();
        return p;
    };
    for (const Edit& edit : edits) {
        std::vector<PackItem> earlier;
        for (int i = 0; i < 1200; ++i) earlier.push_back(randomPiece(i));
        const auto from = [&earlier](std::size_t at) { return earlier.begin() + static_cast<std::ptrdiff_t>(at); };
        std::vector<PackItem> pieces(earlier.begin(), from(edit.at));
        for (std::size_t i = 0; i < edit.added; ++i) pieces.push_back(randomPiece(5000 + static_cast<int>(i)));
        if (edit.putBack) std::copy_n(from(edit.at), edit.added, pieces.end() - static_cast<std::ptrdiff_t>(edit.added));
        pieces.insert(pieces.end(), from(edit.at + edit.removed), earlier.end());
        const std::vector<std::uint32_t> order =
            qor::layout::packingOrderFrom(earlier, qor::layout::packingOrder(earlier), pieces);
        EXPECT_EQ(order, qor::layout::packingOrder(pieces)) << edit.name;
        EXPECT_EQ(packCutPieces(pieces, order, 600, 300, kSaw), packByScan(pieces, 600, 300, kSaw)) << edit.name;
    }
}

TEST(CutPacking, ManyPiecesStayFastAndArePlacedOnce)
{
    // Sizes that keep leaving offcuts, so the free list grows with the pieces.
    std::vector<PackItem> pieces;
    const int count = 200000;
    for (int i = 0; i < count; ++i)
        pieces.push_back({40.0 + (i * 37) % 500, 35.0 + (i * 53) % 250, i});
    const auto start = std::chrono::steady_clock::now();
    const PackResult r = pack600x300(pieces);
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 20.0);
    ASSERT_EQ(r.placements.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(r.tiles + r.fromOffcuts, count);
    std::vector<bool> seen(count, false);
    for (const PackPlacement& p : r.placements) {
        ASSERT_FALSE(seen[static_cast<std::size_t>(p.index)]);
        seen[static_cast<std::size_t>(p.index)] = true;
    }
}
