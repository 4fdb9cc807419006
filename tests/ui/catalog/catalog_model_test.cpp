#include <memory>

#include <QMimeData>
#include <QStandardItem>

#include <gtest/gtest.h>

#include "ui/catalog/catalog_model.h"

namespace qor::ui {
namespace {

TEST(CatalogModel, DragPayloadByKind)
{
    CatalogModel model(nullptr);
    struct Case {
        const char* kind;
        QString id;
        bool awaiting;
        const char* format;  // null: no drag data
    };
    const Case cases[] = {{"color", "sku-2", false, "application/x-qor-sku"}, {"recent", "sku-1", false, "application/x-qor-sku"},
                          {"asset", "wc", false, "application/x-qor-asset"}, {"asset", "", false, "application/x-qor-asset"},
                          {"color", "sku-3", true, nullptr}, {"header", "x", false, nullptr},
                          {"vendor", "x", false, nullptr}, {"node", "x", false, nullptr}, {"vhead", "x", false, nullptr}};
    for (const Case& c : cases) {
        QStandardItem* item = makeCatalogItem(QStringLiteral("t"), c.kind);
        item->setData(c.id, IdRole);
        item->setData(c.awaiting, AwaitingConsentRole);
        model.appendRow(item);
        std::unique_ptr<QMimeData> data(model.mimeData({item->index()}));
        if (!c.format) {
            EXPECT_EQ(data, nullptr) << c.kind;
            continue;
        }
        ASSERT_NE(data, nullptr) << c.kind;
        EXPECT_EQ(data->formats(), QStringList{QLatin1String(c.format)});
        EXPECT_EQ(data->data(QLatin1String(c.format)), c.id.toUtf8());
    }
    // Only the first index counts; an empty list gives nothing.
    std::unique_ptr<QMimeData> first(model.mimeData({model.index(5, 0), model.index(0, 0)}));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(model.mimeData({}), nullptr);
    EXPECT_EQ(model.mimeTypes(), (QStringList{"application/x-qor-sku", "application/x-qor-asset"}));
    const std::unique_ptr<QStandardItem> header(makeHeaderItem("Фабрики", "по алфавиту"));
    EXPECT_EQ(header->flags(), Qt::ItemIsEnabled);
    EXPECT_EQ(KindRole, 258);
    EXPECT_EQ(NodeIndexRole, 265);
    EXPECT_EQ(DimmedRole, 275);
    EXPECT_EQ(VariantFinishesRole, 277);
}

// A long list computes a row's costly roles only when one of them is first read, all at once; the
// flags, the roles set on the row and roles outside the list never start it.
TEST(CatalogModel, LazyRowComputesOnFirstRead)
{
    CatalogModel model(nullptr);
    int fills = 0;
    auto* row = new LazyCatalogItem(QStringLiteral("Белый"), "color", {Qt::ToolTipRole, VariantPricesRole},
                                    [&fills](QHash<int, QVariant>& out) {
                                        ++fills;
                                        out.insert(Qt::ToolTipRole, QStringLiteral("подсказка"));
                                        out.insert(VariantPricesRole, QStringList{"1 500 ₽/м²"});
                                    });
    row->setData(QStringLiteral("sku-1"), IdRole);
    model.appendRow(row);
    const QModelIndex index = row->index();
    EXPECT_EQ(model.flags(index), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    EXPECT_EQ(index.data(KindRole).toString(), "color");
    EXPECT_EQ(index.data(IdRole).toString(), "sku-1");
    EXPECT_FALSE(index.data(BadgeRole).isValid());
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(row->toolTip(), "подсказка");
    EXPECT_EQ(index.data(VariantPricesRole).toStringList(), QStringList{"1 500 ₽/м²"});
    EXPECT_EQ(fills, 1);
    // A role set later wins over the computed one; the view's several-role read sees the same.
    model.setData(index, QStringLiteral("своя"), Qt::ToolTipRole);
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), "своя");
    QModelRoleData roles[] = {QModelRoleData(Qt::ToolTipRole), QModelRoleData(VariantPricesRole), QModelRoleData(IdRole)};
    model.multiData(index, roles);
    EXPECT_EQ(roles[0].data().toString(), "своя");
    EXPECT_EQ(roles[1].data().toStringList(), QStringList{"1 500 ₽/м²"});
    EXPECT_EQ(roles[2].data().toString(), "sku-1");
    EXPECT_EQ(fills, 1);
}

}  // namespace
}  // namespace qor::ui
