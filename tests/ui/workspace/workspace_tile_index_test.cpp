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

/// Saves the own tile `id`, first saved from `draft`, again under a new name, as its editor does.
::testing::AssertionResult renameOwnTile(Session& session, const TileDraft& draft, std::string& id, const char* name)
{
    TileDraft edit = draft;
    edit.mode = 1;
    edit.sourceId = id;
    edit.base = session.catalog.skus.at(id);
    edit.name = name;
    std::vector<std::string> warnings;
    std::string error;
    if (!session.saveTileDraft(edit, id, warnings, error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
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
    ASSERT_TRUE(renameOwnTile(session, draft, id, "Своя изумрудная"));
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

// The workspace's index row by row against an index made afresh from the session's catalogue.
void expectFresh(Workspace& ws, Session& session, const char* what)
{
    TileIndex fresh;
    fresh.refresh(session.catalog);
    const std::shared_ptr<const TileIndex> index = ws.tileIndex();
    ASSERT_EQ(index->rows().size(), fresh.rows().size()) << what;
    for (std::size_t i = 0; i < fresh.rows().size(); ++i) {
        const TileIndex::Row& a = index->rows()[i];
        const TileIndex::Row& b = fresh.rows()[i];
        EXPECT_EQ(a.id, b.id) << what;
        EXPECT_EQ(a.name, b.name) << what;
        EXPECT_EQ(a.price, b.price) << what << ", " << a.id;
        EXPECT_EQ(a.folded, b.folded) << what << ", " << a.id;
        EXPECT_EQ(a.nameRank, b.nameRank) << what << ", " << a.id;
    }
    EXPECT_EQ(index->byCollection(), fresh.byCollection()) << what;
    for (const char* text : {"", "своя", "p1", "правленая"})
        for (int sort = 0; sort <= 4; ++sort) {
            TileQuery query;
            query.text = text;
            query.sort = sort;
            EXPECT_EQ(queryTiles(*index, query, {}), queryTiles(fresh, query, {})) << what << ", " << text << ", " << sort;
        }
}

// A library load records the articles it changed, and an own price announced as recorded
// remakes only its article; an install, an own tile edit and a direct catalogue edit with the
// plain signal leave no stale row either.
TEST(WorkspaceTileIndexRecord, EveryChangeLeavesTheIndexEqualToAFreshOne)
{
    TempFolder folder;
    Session session{trustingConfig(folder)};
    Workspace ws{session, nullptr};
    TileDraft draft;
    draft.name = "Своя лазурная";
    std::string id, error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(session.saveTileDraft(draft, id, warnings, error)) << error;
    expectFresh(ws, session, "an own tile");

    const std::uint64_t before = session.catalogVersion;
    UserPrice price;
    price.perM2 = 777700;
    ASSERT_TRUE(session.setOwnPrice(id, price, error)) << error;
    EXPECT_EQ(session.skuChanges.from, before);
    EXPECT_EQ(session.skuChanges.to, session.catalogVersion);
    EXPECT_EQ(session.skuChanges.skuIds, Ids{id});
    Q_EMIT ws.documentChanged();
    ws.announceRecordedCatalogChange();
    const std::shared_ptr<const TileIndex> priced = ws.tileIndex();
    ASSERT_EQ(priced->lastPatch().rows.size(), 1u);
    EXPECT_EQ(priced->rows()[priced->lastPatch().rows[0]].id, id) << "only the priced article is made again";
    expectFresh(ws, session, "an own price");

    const Bytes package = signedPackage("p.tiles", "1.0", {"P1", "P2"});
    folder.write("p.qorpk", std::string(package.begin(), package.end()));
    std::string label;
    store::TrustRefusal refusal = store::TrustRefusal::None;
    ASSERT_TRUE(session.installPackage(folder.file("p.qorpk"), false, label, warnings, error, refusal)) << error;
    expectFresh(ws, session, "an install");

    ASSERT_TRUE(renameOwnTile(session, draft, id, "Своя изумрудная"));
    Q_EMIT ws.catalogChanged();
    expectFresh(ws, session, "an own tile edit");

    // A price recorded, then an edit of the catalogue itself: the plain signal compares everything.
    price.perM2 = 5;
    ASSERT_TRUE(session.setOwnPrice(id, price, error)) << error;
    Q_EMIT ws.documentChanged();
    ws.announceRecordedCatalogChange();
    expectFresh(ws, session, "a second own price");
    session.catalog.skus.at(id).name = "Правленая";
    session.catalog.skus.erase("P2");
    Q_EMIT ws.catalogChanged();
    expectFresh(ws, session, "a direct catalogue edit");
}

// The session starts again at its first catalogue version after its first loads: a later version
// reached without a load is not taken for one of those loads.
TEST(WorkspaceTileIndexRecord, AVersionAfterTheFirstLoadsIsComparedWhole)
{
    TempFolder folder;
    Session session{trustingConfig(folder)};
    Workspace ws{session, nullptr};
    ws.tileIndex();
    model::Sku sku;
    sku.id = "zz-new";
    sku.name = "Пришедшая";
    sku.size = {600, 300};
    session.catalog.skus[sku.id] = sku;
    ++session.catalogVersion;
    EXPECT_EQ(found(ws, "пришедшая"), Ids{"zz-new"});
    expectFresh(ws, session, "an article merged without a load");
}

}  // namespace
}  // namespace qor::ui
