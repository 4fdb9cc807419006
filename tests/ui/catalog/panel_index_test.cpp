// The catalogue panel's search over the session's tile index: a change of the catalogue, made
// through the session or straight in its catalogue with the change signal, is seen by the next
// keystroke.
#include <QLineEdit>

#include "desktop/present/tile_draft.h"
#include "panel_fixture.h"

namespace qor::ui::testing {
namespace {

std::vector<std::string> designNames(const CatalogPanel& panel)
{
    std::vector<std::string> out;
    const CatalogModel& m = *panel.listModel();
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.item(r)->data(KindRole).toString() == QLatin1String("color")) out.push_back(m.item(r)->text().toStdString());
    return out;
}

TEST_F(PanelTest, SearchSeesOwnTilesOwnPricesAndSignalledEdits)
{
    const auto priceText = [](CatalogPanel& panel) { return rowOf(panel, "Лазурь")->data(VariantPricesRole).toStringList().join(' '); };
    auto panel = makePanel();
    panel->searchField()->setText("мрамор");
    EXPECT_EQ(designNames(*panel), std::vector<std::string>{"Мрамор"});
    // Edited in the catalogue itself: the change signal makes the index compare again.
    session.catalog.skus.at("a6").name = "Оникс";
    session.catalog.skus.erase("b1");
    Q_EMIT ws.catalogChanged();
    EXPECT_TRUE(designNames(*panel).empty());
    panel->searchField()->setText("оникс");
    EXPECT_EQ(designNames(*panel), std::vector<std::string>{"Оникс"});
    panel->searchField()->setText("синий");
    EXPECT_TRUE(designNames(*panel).empty()) << "a removed article is no longer found";

    // An own tile saved through the session (the catalogue is rebuilt from the libraries).
    desktop::TileDraft draft;
    draft.name = "Лазурь";
    draft.price = "1200";
    std::string id, error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(session.saveTileDraft(draft, id, warnings, error)) << error;
    Q_EMIT ws.catalogChanged();
    panel->searchField()->setText("лазурь");
    ASSERT_EQ(designNames(*panel), std::vector<std::string>{"Лазурь"});
    const QString before = priceText(*panel);
    EXPECT_FALSE(before.contains(QStringLiteral("своя"))) << before.toStdString();
    // Its own price: the save moves the catalogue version, and the document change reloads.
    desktop::UserPrice price;
    price.perM2 = 250000;
    ASSERT_TRUE(session.setOwnPrice(id, price, error)) << error;
    Q_EMIT ws.documentChanged();
    const QString after = priceText(*panel);
    EXPECT_TRUE(after.contains(QStringLiteral("своя")) && after.contains(QStringLiteral("500"))) << after.toStdString();
    panel->searchField()->setText("");
    panel->searchField()->setText("лазурь");
    EXPECT_EQ(designNames(*panel), std::vector<std::string>{"Лазурь"});
}

std::vector<std::string> entryTexts(const CatalogPanel& panel)
{
    std::vector<std::string> out;
    for (const desktop::CatalogEntry& e : panel.entryList())
        out.push_back(e.id + '|' + e.category + '|' + e.factory + '|' + e.factoryTitle + '|' + e.collection + '|' +
                      std::to_string(e.group));
    return out;
}

// An own price saved as the price popup saves it patches the panel's entries of the priced article
// alone; the entries and rows then equal a new panel's, also when the factories changed in between.
TEST_F(PanelTest, EntriesAfterAnOwnPriceEqualANewPanels)
{
    for (auto& [id, sku] : session.catalog.skus) session.salonLibrary.catalog.skus[id] = sku;
    session.loadLibraries(false);
    auto panel = makePanel();
    const auto save = [&](std::int64_t perM2) {
        desktop::UserPrice price;
        price.perM2 = perM2;
        std::string error;
        ASSERT_TRUE(session.setOwnPrice("a2", price, error)) << error;
        Q_EMIT ws.documentChanged();
        ws.announceRecordedCatalogChange();
    };
    const auto expectLikeNew = [&](const char* what) {
        auto fresh = makePanel();
        fresh->searchField()->setText(panel->searchField()->text());
        EXPECT_EQ(entryTexts(*panel), entryTexts(*fresh)) << what;
        EXPECT_EQ(rows(*panel), rows(*fresh)) << what;
    };
    save(250000);
    expectLikeNew("a price");
    session.vendors.push_back({"alfa", "Альфа Керамика", {}, {}, false});
    save(260000);
    expectLikeNew("a price after a new factory");
    EXPECT_EQ(entryTexts(*panel).front().find("Альфа Керамика") != std::string::npos, true) << entryTexts(*panel).front();
    panel->searchField()->setText("белый");
    save(270000);
    expectLikeNew("a price under a search");
}

}  // namespace
}  // namespace qor::ui::testing
