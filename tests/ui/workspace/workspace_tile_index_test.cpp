#include <gtest/gtest.h>

#include "desktop/content_fixture.h"
#include "desktop/present/tile_draft.h"
#include "desktop/present/tile_index.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

using namespace qor::desktop;

using Ids = std::vector<std::string>;

Ids found(Workspace& ws, const std::string& text)
{
    TileQuery query;
    query.text = text;
    query.sort = 0;
    return queryTiles(*ws.tileIndex(), query, {});
}

Ids plain(Session& session, const std::string& text)
{
    TileQuery query;
    query.text = text;
    query.sort = 0;
    return queryTiles(session.catalog, query, {});
}

// The workspace's index follows every catalogue change the next time it is asked for: a package
// installed, an own tile added and edited, an own price set; a change made to the catalogue
// without a new version once `catalogChanged` says so. An index handed out earlier keeps its rows.
TEST(WorkspaceTileIndex, FollowsInstallsOwnTilesOwnPricesAndSignalledChanges)
{
    TempFolder folder;
    Session session{trustingConfig(folder)};
    Workspace ws{session, nullptr};
    const std::shared_ptr<const TileIndex> first = ws.tileIndex();
    EXPECT_EQ(ws.tileIndex(), first) << "the same catalogue version keeps the index";
    const std::size_t before = first->rows().size();

    const Bytes package = signedPackage("p.tiles", "1.0", {"P1", "P2"});
    folder.write("p.qorpk", std::string(package.begin(), package.end()));
    std::string label, error;
    std::vector<std::string> warnings;
    store::TrustRefusal refusal = store::TrustRefusal::None;
    ASSERT_TRUE(session.installPackage(folder.file("p.qorpk"), false, label, warnings, error, refusal)) << error;
    EXPECT_EQ(found(ws, "p1"), plain(session, "p1"));
    EXPECT_FALSE(found(ws, "p1").empty());
    EXPECT_EQ(first->rows().size(), before) << "a holder of the earlier index keeps its rows";

    TileDraft draft;
    draft.name = "Своя лазурная";
    std::string id;
    ASSERT_TRUE(session.saveTileDraft(draft, id, warnings, error)) << error;
    EXPECT_EQ(found(ws, "лазурная"), Ids{id});
    TileDraft edit = draft;
    edit.mode = 1;
    edit.sourceId = id;
    edit.base = session.catalog.skus.at(id);
    edit.name = "Своя изумрудная";
    ASSERT_TRUE(session.saveTileDraft(edit, id, warnings, error)) << error;
    EXPECT_TRUE(found(ws, "лазурная").empty());
    EXPECT_EQ(found(ws, "изумрудная"), Ids{id});

    UserPrice price;
    price.perM2 = 777700;
    ASSERT_TRUE(session.setOwnPrice(id, price, error)) << error;
    TileQuery dear;
    dear.priceMin = 777700;
    dear.priceMax = 777700;
    EXPECT_EQ(queryTiles(*ws.tileIndex(), dear, {}), Ids{id});

    session.catalog.skus.at(id).name = "Правленая";
    EXPECT_EQ(found(ws, "правленая"), Ids{}) << "without a new version or the signal the index is kept";
    Q_EMIT ws.catalogChanged();
    EXPECT_EQ(found(ws, "правленая"), Ids{id});
    EXPECT_EQ(found(ws, ""), plain(session, ""));
}

}  // namespace
}  // namespace qor::ui
