/*
 * Checks how a session chooses grouts for a tile, labels a finish with its grout and stamps laid
 * surfaces. Grout lists and labels stay cached until catalogVersion changes, and surfaces are laid
 * again once documentVersion moves. The tests therefore change the data directly and raise the
 * counter by hand, which shows both the kept answer and the renewed one.
 */
#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "surface/resolve_surface.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

model::Sku article(const std::string& id, const std::string& kind, const std::string& color)
{
    model::Sku sku;
    sku.id = id;
    sku.kind = kind;
    sku.color = color;
    return sku;
}

/// A session whose catalogue holds a grey tile, three cement grouts from near to far in colour and
/// one epoxy grout.
struct GroutSession {
    // Declared before the session, so it is built first and destroyed last: the files outlive the
    // session that uses them.
    TempFolder folder;
    Session session{testSessionConfig(folder)};

    GroutSession()
    {
        // The greys are 128 for the tile and 130, 160 and 255 for the cement grouts, so these lie
        // 2, 32 and 127 away per channel.
        for (const model::Sku& sku :
             {article("T", "tile", "#808080"), article("G-near", "grout", "#828282"),
              article("G-mid", "grout", "#a0a0a0"), article("G-far", "grout", "#ffffff"),
              article("E", "grout", "#808080")})
            session.catalog.skus[sku.id] = sku;
        // This grout has exactly the tile's colour, so it would head the cement lists if material
        // were not looked at. Grouts with no material set count as cement.
        session.catalog.skus["E"].material = "epoxy";
    }

    std::vector<std::string> candidates(const std::string& tile, int kind, std::uint64_t count)
    {
        std::vector<std::string> ids;
        // Only ids are collected, in the order returned, so the checks cover the ranking as well
        // as the choice.
        for (const model::Sku& sku : session.groutCandidates(tile, kind, count)) ids.push_back(sku.id);
        return ids;
    }
};

TEST(SessionGrout, CandidatesAreCachedCopiesUntilTheCatalogueChanges)
{
    GroutSession s;
    using Ids = std::vector<std::string>;
    // Kind 0 asks for cement grouts and kind 1 for epoxy ones.
    EXPECT_EQ(s.candidates("T", 0, 2), (Ids{"G-near", "G-mid"}));
    EXPECT_EQ(s.candidates("T", 1, 5), (Ids{"E"}));
    // The count is an upper limit: even the largest value gives just the three grouts there are.
    EXPECT_EQ(s.candidates("T", 0, UINT64_MAX), (Ids{"G-near", "G-mid", "G-far"}));
    // The key joins tile, kind and count, so the same tile asked for with another count has its
    // own entry.
    EXPECT_EQ(s.session.groutCandidatesCache.count("T|0|2"), 1u);
    // The call returns a reference to the cached list itself, not to a copy of it.
    EXPECT_EQ(&s.session.groutCandidates("T", 0, 2), &s.session.groutCandidatesCache.at("T|0|2"));

    // The cache holds copies: a catalogue rebuilt at the same version leaves them readable and unchanged.
    s.session.catalog = model::Catalog{};
    EXPECT_EQ(s.candidates("T", 0, 2), (Ids{"G-near", "G-mid"}));
    ++s.session.catalogVersion;
    // The catalogue has been empty since the line that replaced it, but only the new version makes
    // the list follow.
    EXPECT_TRUE(s.candidates("T", 0, 2).empty());
    EXPECT_EQ(s.session.groutCacheVersion, s.session.catalogVersion);
}

TEST(SessionGrout, UnknownTileGivesAnEmptyListThatStaysCached)
{
    GroutSession s;
    EXPECT_TRUE(s.candidates("NEW", 0, 3).empty());
    EXPECT_EQ(s.session.groutCandidatesCache.count("NEW|0|3"), 1u);
    // Adding the tile without raising the version changes nothing yet: the empty answer is cached
    // like any other.
    s.session.catalog.skus["NEW"] = article("NEW", "tile", "#ffffff");
    EXPECT_TRUE(s.candidates("NEW", 0, 3).empty());
    ++s.session.catalogVersion;
    // The new tile is white, so the white grout G-far is now the nearest, where the grey tile had
    // G-near.
    EXPECT_EQ(s.candidates("NEW", 0, 1), std::vector<std::string>{"G-far"});
}

TEST(SessionGrout, LabelFollowsTheTileAndIsCachedPerTile)
{
    GroutSession s;
    s.session.catalog.skus["T"].groutSku = "G-mid";
    model::SurfaceFinish finish;
    finish.skuSlots = {"T"};
    EXPECT_EQ(s.session.groutLabel(finish), "G-mid");
    EXPECT_EQ(s.session.groutLabelCache.at("T"), "G-mid");

    // One entry serves every finish with that tile, until the catalogue version moves.
    s.session.catalog.skus["T"].groutSku = "G-far";
    model::SurfaceFinish other;
    // The label is cached under the first slot's tile. The second slot plays no part, so this
    // finish shares the entry of the one above.
    other.skuSlots = {"T", "X"};
    EXPECT_EQ(s.session.groutLabel(other), "G-mid");
    ++s.session.catalogVersion;
    EXPECT_EQ(s.session.groutLabel(other), "G-far");

    // Without a companion the nearest cement grout; without a tile nothing.
    s.session.catalog.skus["T"].groutSku.clear();
    ++s.session.catalogVersion;
    EXPECT_EQ(s.session.groutLabel(finish), "G-near");
    EXPECT_EQ(s.session.groutLabel(model::SurfaceFinish{}), "");
    // Even a finish without a tile gets an entry, under the empty key.
    EXPECT_EQ(s.session.groutLabelCache.count(""), 1u);
}

TEST(SessionGrout, ExplicitGroutIsShownAsItIsAndNotCached)
{
    GroutSession s;
    model::SurfaceFinish finish;
    finish.skuSlots = {"MISSING"};
    // Neither this grout nor the tile is in the catalogue. The finish's own choice is returned
    // without a lookup, so there is nothing to cache.
    finish.groutSku = "G-own";
    EXPECT_EQ(s.session.groutLabel(finish), "G-own");
    EXPECT_TRUE(s.session.groutLabelCache.empty());
}

TEST(SessionGrout, SurfaceStampNamesTheCachedListHoldingTheObject)
{
    GroutSession s;
    model::Room room = model::rectRoom("A", 2000, 1500, 2700);
    room.finishes["floor"].autoStart = false;
    room.finishes["wall:0"].autoStart = false;
    s.session.project.rooms = {room};
    s.session.projectOpen = true;
    const std::vector<model::ResolvedSurface>& laid = s.session.surfaces(s.session.project.rooms[0]);
    // Two finishes were set, so two surfaces are expected; the assertion guards the access to
    // laid[1].
    ASSERT_EQ(laid.size(), 2u);
    const std::uint64_t serial = s.session.surfaceCache.at(room.id).serial;
    EXPECT_EQ(s.session.surfaceStamp(&laid[0]), serial);
    EXPECT_EQ(s.session.surfaceStamp(&laid[1]), serial);

    // The stamp goes by address, not by content: an equal copy outside the cached list gets 0, as
    // a null pointer does.
    const model::ResolvedSurface copy = laid[0];
    EXPECT_EQ(s.session.surfaceStamp(&copy), 0u);
    EXPECT_EQ(s.session.surfaceStamp(nullptr), 0u);

    // Laid again after an edit: the new list has a new serial.
    s.session.project.rooms[0].finishes["floor"].params.origin = {100, 0};
    ++s.session.documentVersion;
    // The earlier reference is not used from here on, because laying the room again may replace
    // the list it refers to.
    const std::vector<model::ResolvedSurface>& again = s.session.surfaces(s.session.project.rooms[0]);
    EXPECT_GT(s.session.surfaceStamp(&again[0]), serial);
}

TEST(SessionGrout, SheetColouringAndCacheResets)
{
    GroutSession s;
    s.session.setSheetTileColors(true);
    EXPECT_TRUE(s.session.sheetTileColors);
    s.session.setSheetTileColors(false);
    EXPECT_FALSE(s.session.sheetTileColors);

    s.session.projectOpen = true;
    s.session.estimate();
    ASSERT_TRUE(s.session.estimateCache.has_value());
    // Resetting the sheets must keep the estimate; only resetEstimate drops it.
    s.session.resetSheets();
    EXPECT_TRUE(s.session.estimateCache.has_value());
    s.session.resetEstimate();
    EXPECT_FALSE(s.session.estimateCache.has_value());
}

}  // namespace
}  // namespace qor::desktop
