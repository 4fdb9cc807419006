#include <QPixmap>

#include <gtest/gtest.h>

#include "desktop/present/tile_index.h"
#include "model/catalog.h"
#include "ui/catalog/design_rows.h"

namespace qor::ui {
namespace {

model::Sku sku(const std::string& id, const std::string& name, double a, double b)
{
    model::Sku s;
    s.id = id;
    s.name = name;
    s.manufacturer = "Alfa";
    s.collection = "Stone";
    s.size = {a, b};
    return s;
}

// The rows of a list read the series from the index copy: titles, sizes smallest first, the first
// id; a refresh of the index afterwards changes nothing they show. The fill runs once per row, on
// the first read of one of its roles, with the row's ids; other roles never start it.
TEST(DesignRows, SeriesTextsAndOneFillPerRowOnFirstRead)
{
    model::Catalog catalog;
    for (const model::Sku& s : {sku("w60", "Белый 60x60", 600, 600), sku("w30", "Белый 30x60", 600, 300),
                                sku("g30", "Серый 30x60", 600, 300), sku("d30", "Декор 30x60", 600, 300)})
        catalog.skus[s.id] = s;
    desktop::TileIndex index;
    index.refresh(catalog);
    const model::Catalog before = catalog;
    std::vector<std::uint32_t> rows(index.rows().size());
    for (std::uint32_t i = 0; i < rows.size(); ++i) rows[i] = i;
    std::vector<std::vector<std::string>> fills;
    const DesignRows source(index, rows, [&fills](const std::vector<std::string>& skus, QHash<int, QVariant>& out) {
        fills.push_back(skus);
        out.insert(Qt::ToolTipRole, QString::fromStdString(skus.front()));
        out.insert(VariantPricesRole, QStringList{"1 500 ₽/м²"});
    });
    catalog.skus.at("w30").name = "Чёрный 30x60";
    index.refresh(catalog);

    // The series as the plain grouping of the articles before the rename gives them.
    const std::vector<desktop::TileSeries> series = desktop::tileSeries({"d30", "g30", "w30", "w60"}, before);
    ASSERT_EQ(series.size(), 3u);
    ASSERT_EQ(source.size(), 3u);
    for (int at = 0; at < 3; ++at) {
        EXPECT_EQ(source.data(at, Qt::DisplayRole).toString().toStdString(), series[at].title) << at;
        EXPECT_EQ(source.decor(at), series[at].decor) << at;
        QStringList ids;
        for (const std::string& id : series[at].skus) ids << QString::fromStdString(id);
        EXPECT_EQ(source.data(at, VariantIdsRole).toStringList(), ids) << at;
        EXPECT_EQ(source.data(at, IdRole).toString(), ids.front()) << at;
        EXPECT_EQ(source.data(at, KindRole).toString(), "color");
        EXPECT_EQ(source.data(at, VariantIndexRole).toInt(), 0);
        EXPECT_TRUE(source.data(at, ThumbPendingRole).toBool());
    }
    EXPECT_EQ(series[1].skus, (std::vector<std::string>{"w30", "w60"}));
    EXPECT_EQ(source.data(1, VariantSizesRole).toStringList(), (QStringList{"30×60", "60×60"}));
    EXPECT_TRUE(series[2].decor);
    EXPECT_FALSE(source.data(1, BadgeRole).isValid());
    EXPECT_FALSE(source.data(1, NetPackagesRole).isValid());
    EXPECT_TRUE(fills.empty());
    EXPECT_EQ(source.data(1, Qt::ToolTipRole).toString(), "w30");
    EXPECT_EQ(source.data(1, VariantPricesRole).toStringList(), QStringList{"1 500 ₽/м²"});
    EXPECT_FALSE(source.data(1, Qt::DecorationRole).isValid());
    EXPECT_EQ(fills, (std::vector<std::vector<std::string>>{{"w30", "w60"}}));
    source.data(2, OwnTileRole);
    EXPECT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills.back(), std::vector<std::string>{"d30"});
}

}  // namespace
}  // namespace qor::ui
