/*
 * Checks what CatalogModel gives a view: drag payloads, flags, role values and change signals. A
 * row either carries its own values, as makeCatalogItem and makeHeaderItem build it, or refers to
 * a position in a CatalogRowSource that is asked when a role is read. Values set on a row lie over
 * the source's and are announced through dataChanged. The tests move rows into the model and from
 * then on reach them by index or by item().
 */
#include <memory>

#include <QMimeData>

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
    // Rows are appended in this order to an empty model, so case n is row n. An asset gives a
    // payload even with an empty id, while a colour awaiting consent gives none.
    const Case cases[] = {{"color", "sku-2", false, "application/x-qor-sku"}, {"recent", "sku-1", false, "application/x-qor-sku"},
                          {"asset", "wc", false, "application/x-qor-asset"}, {"asset", "", false, "application/x-qor-asset"},
                          {"color", "sku-3", true, nullptr}, {"header", "x", false, nullptr},
                          {"vendor", "x", false, nullptr}, {"node", "x", false, nullptr}, {"vhead", "x", false, nullptr}};
    for (const Case& c : cases) {
        CatalogRow item = makeCatalogItem(QStringLiteral("t"), c.kind);
        item.setData(c.id, IdRole);
        item.setData(c.awaiting, AwaitingConsentRole);
        model.appendRow(std::move(item));
        // The row was moved away, so it is looked up again at the end of the model. The caller
        // owns the returned data, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(model.mimeData({model.item(model.rowCount() - 1)->index()}));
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
    // Row 5 is the header, which has no payload, so the result is null although row 0 could be
    // dragged.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(model.mimeData({}), nullptr);
    EXPECT_EQ(model.mimeTypes(), (QStringList{"application/x-qor-sku", "application/x-qor-asset"}));
    const CatalogRow header = makeHeaderItem("Фабрики", "по алфавиту");
    EXPECT_EQ(header.flags(), Qt::ItemIsEnabled);
    // Qt::UserRole is 256, so these pin the offsets 2, 9, 19 and 21. A role inserted in the middle
    // of the list would shift those after it.
    EXPECT_EQ(KindRole, 258);
    EXPECT_EQ(NodeIndexRole, 265);
    EXPECT_EQ(DimmedRole, 275);
    EXPECT_EQ(VariantFinishesRole, 277);
}

// Rows of a source read their roles from it on demand; a role set on the row wins over the
// source's, an invalid value gives the source's back, and the view hears only of real changes.
TEST(CatalogModel, SourceRowsAndSetRoles)
{
    struct Source : CatalogRowSource {
        // Counts the questions put to the source; mutable because data() is const.
        mutable int reads = 0;
        QVariant data(int at, int role) const override
        {
            ++reads;
            if (role == Qt::DisplayRole) return QStringLiteral("Белый %1").arg(at);
            if (role == KindRole) return QStringLiteral("color");
            // The invalid value for other roles, EditRole and IdRole among them, lets the checks
            // below tell the model's own answers from the source's.
            return role == Qt::ToolTipRole ? QVariant(QStringLiteral("подсказка")) : QVariant();
        }
    };
    CatalogModel model(nullptr);
    const auto source = std::make_shared<Source>();
    std::vector<CatalogRow> rows;
    // A row holds just a raw pointer to its source, which must stay alive as long as the row; the
    // shared pointer is handed over together with the rows.
    for (int at = 0; at < 3; ++at) rows.emplace_back(source.get(), at);
    model.appendRow(makeHeaderItem("Фабрики", "по алфавиту"));
    model.appendRows(std::move(rows), source);
    ASSERT_EQ(model.rowCount(), 4);
    // 4 is one past the last row; both ends of the range give null.
    EXPECT_EQ(model.item(4), nullptr);
    EXPECT_EQ(model.item(-1), nullptr);
    EXPECT_FALSE(CatalogRow().index().isValid());
    // The header took row 0, so row 2 is position 1 of the source.
    const QModelIndex index = model.index(2, 0);
    EXPECT_EQ(model.item(2)->index(), index);
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(), "Белый 1");
    // The source answers nothing for EditRole; the model gives the display text in its place.
    EXPECT_EQ(index.data(Qt::EditRole).toString(), "Белый 1");
    EXPECT_EQ(model.item(2)->text(), "Белый 1");
    EXPECT_EQ(model.flags(index), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsEnabled);
    EXPECT_EQ(model.index(0, 0).data(HeaderNoteRole).toString(), "по алфавиту");

    struct Change {
        QModelIndex index;
        QList<int> roles;
    };
    std::vector<Change> changes;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&changes](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) {
                         changes.push_back({from, roles});
                     });
    model.setData(index, QStringLiteral("своя"), Qt::ToolTipRole);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].index, index);
    EXPECT_EQ(changes[0].roles, QList<int>{Qt::ToolTipRole});
    // Remembered to prove that the next read is answered by the row alone.
    const int reads = source->reads;
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), "своя");
    EXPECT_EQ(source->reads, reads) << "a set role is not asked of the source";
    // One call covers three origins: a value set on the row, one read from the source and one that
    // neither has.
    QModelRoleData roles[] = {QModelRoleData(Qt::ToolTipRole), QModelRoleData(Qt::DisplayRole), QModelRoleData(IdRole)};
    model.multiData(index, roles);
    EXPECT_EQ(roles[0].data().toString(), "своя");
    EXPECT_EQ(roles[1].data().toString(), "Белый 1");
    EXPECT_FALSE(roles[2].data().isValid());
    model.setData(index, QStringLiteral("своя"), Qt::ToolTipRole);
    EXPECT_EQ(changes.size(), 1) << "the same value again changes nothing";
    // An invalid value takes the set one away. The tooltip goes from «своя» back to «подсказка»,
    // so this counts as a change.
    model.item(2)->setData(QVariant(), Qt::ToolTipRole);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), "подсказка");
    // Text written under EditRole is kept as the display text, so the signal names both roles.
    model.setData(index, QStringLiteral("Серый"), Qt::EditRole);
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(), "Серый");
    EXPECT_EQ(changes.back().roles, (QList<int>{Qt::DisplayRole, Qt::EditRole}));

    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // The model empties with one reset instead of row removals, and the indexes taken earlier must
    // not be used after it.
    model.clear();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace qor::ui
