#include <gtest/gtest.h>

#include "desktop/content_fixture.h"
#include "desktop/present/tile_draft.h"
#include "desktop/present/tile_index.h"

namespace qor::desktop {
namespace {

using Ids = std::vector<std::string>;

Ids found(Session& session, const std::string& text)
{
    TileQuery query;
    query.text = text;
    query.sort = 0;
    return queryTiles(*session.tileIndex(), query, {});
}

Ids plain(Session& session, const std::string& text)
{
    TileQuery query;
    query.text = text;
    query.sort = 0;
    return queryTiles(session.catalog, query, {});
}

// The session's index follows every catalogue change the next time it is asked for: a package
// installed, an own tile added and edited, an own price set; a change made to the catalogue
// without a new version after a recheck. An index handed out earlier keeps its rows.
TEST(SessionTileIndex, FollowsInstallsOwnTilesOwnPricesAndRechecks)
{
    TempFolder folder;
    Session session{trustingConfig(folder)};
    const std::shared_ptr<const TileIndex> first = session.tileIndex();
    EXPECT_EQ(session.tileIndex(), first) << "the same catalogue version keeps the index";
    const std::size_t before = first->rows().size();

    const Bytes package = signedPackage("p.tiles", "1.0", {"P1", "P2"});
    folder.write("p.qorpk", std::string(package.begin(), package.end()));
    std::string label, error;
    std::vector<std::string> warnings;
    store::TrustRefusal refusal = store::TrustRefusal::None;
    ASSERT_TRUE(session.installPackage(folder.file("p.qorpk"), false, label, warnings, error, refusal)) << error;
    EXPECT_EQ(found(session, "p1"), plain(session, "p1"));
    EXPECT_FALSE(found(session, "p1").empty());
    EXPECT_EQ(first->rows().size(), before) << "a holder of the earlier index keeps its rows";

    TileDraft draft;
    draft.name = "Своя лазурная";
    std::string id;
    ASSERT_TRUE(session.saveTileDraft(draft, id, warnings, error)) << error;
    EXPECT_EQ(found(session, "лазурная"), Ids{id});
    TileDraft edit = draft;
    edit.mode = 1;
    edit.sourceId = id;
    edit.base = session.catalog.skus.at(id);
    edit.name = "Своя изумрудная";
    ASSERT_TRUE(session.saveTileDraft(edit, id, warnings, error)) << error;
    EXPECT_TRUE(found(session, "лазурная").empty());
    EXPECT_EQ(found(session, "изумрудная"), Ids{id});

    UserPrice price;
    price.perM2 = 777700;
    ASSERT_TRUE(session.setOwnPrice(id, price, error)) << error;
    TileQuery dear;
    dear.priceMin = 777700;
    dear.priceMax = 777700;
    EXPECT_EQ(queryTiles(*session.tileIndex(), dear, {}), Ids{id});

    session.catalog.skus.at(id).name = "Правленая";
    session.recheckTileIndex();
    EXPECT_EQ(found(session, "правленая"), Ids{id});
    EXPECT_EQ(found(session, ""), plain(session, ""));
}

}  // namespace
}  // namespace qor::desktop
