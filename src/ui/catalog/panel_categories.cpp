// The catalogue panel's category list (built in, or the data folder's own dictionary), the
// breadcrumb it makes with it, and the collection chips of a factory page.

#include "ui/catalog/catalog_panel.h"

#include <map>

#include <QFile>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QVBoxLayout>

#include "base/content_files.h"
#include "desktop/present/tile_card_texts.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Starts from the built-in categories and then hands them to the dictionary parser, so they stand
// when the file cannot be read. It also creates `nav`, which `onItemActivated` uses without a null
// check, so it must run before the list takes clicks.
void CatalogPanel::loadCategories()
{
    categories = desktop::builtinCategories();
    const std::string path = workspace->session.config.dataDir + "/catalog/categories.json";
    // The dictionary is a small file of the data folder; a huge one is no dictionary.
    constexpr std::uint64_t kLargestDictionary = 16 * 1024 * 1024;
    std::vector<std::uint8_t> bytes;
    std::string error;
    ReadRefusal refusal = ReadRefusal::None;
    if (readWholeFile(path, kLargestDictionary, bytes, error, &refusal)) {
        if (!desktop::parseCategoryDictionary(categories, std::string(bytes.begin(), bytes.end()), error))
            Q_EMIT workspace->message(QString::fromStdString(error), 1);
    } else if (refusal != ReadRefusal::Unopened) {
        Q_EMIT workspace->message(QString::fromStdString(error), 1);
    }
    nav = new CatalogNav(this);
    connect(nav, &CatalogNav::pathChanged, this, &CatalogPanel::onPathChanged);
}

// Must run before `buildCollectionChips`, which uses `chipRow` and `chipLayout` unchecked. The row
// starts hidden.
void CatalogPanel::buildChipRow(QVBoxLayout* column)
{
    chipRow = new QWidget(this);
    chipLayout = new QHBoxLayout(chipRow);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->setSpacing(Theme::instance().metrics().spaceXs);
    chipRow->hide();
    column->addWidget(chipRow, 0);
}

// Rebuilds the chips from the tiles under the node; entries whose id is not in the catalogue are
// not counted. `chipKey` holds the chosen chip as a prefixed key ("type:", "fmt:") or "extra", and
// is empty for the first chip.
void CatalogPanel::buildCollectionChips(const desktop::CatalogNode& node)
{
    // The choice belongs to one factory: moving to another resets it, while a rebuild for the same
    // factory keeps it.
    if (chipFactory != node.key) {
        chipFactory = node.key;
        chipKey.clear();
    }
    // `takeAt` hands over the layout item, which has to be deleted here, and this also removes the
    // old stretch. The widget goes through `deleteLater`, because a rebuild begun by a chip's
    // click would otherwise destroy that chip while its signal is still running.
    while (QLayoutItem* item = chipLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const model::Catalog& catalog = workspace->session.catalog;
    std::map<std::string, int> kinds;
    std::map<std::string, int> sizes;
    bool extra = false;
    for (const desktop::CatalogEntry* entry : entriesUnder(node)) {
        const model::Sku* sku = model::findSku(catalog, entry->id);
        if (!sku) continue;
        ++kinds[desktop::resolveCategory(categories, desktop::tileCategoryKey(*sku))];
        ++sizes[desktop::tileSizeText(*sku)];
        extra = extra || desktop::isDecorTile(*sku);
    }
    std::vector<std::pair<QString, QString>> chips{{QString(), trq("Все")}};
    // A single kind would filter nothing, so chips need at least two. Plain "tile" gets none: with
    // "tile" and one other kind, only the other appears.
    if (kinds.size() > 1)
        for (const auto& [key, n] : kinds)
            if (key != "tile") chips.emplace_back(QStringLiteral("type:") + QString::fromStdString(key), QString::fromStdString(desktop::categoryTitle(categories, key)));
    if (extra) chips.emplace_back(QStringLiteral("extra"), trq("Мозаика"));
    if (sizes.size() >= 2) {
        std::vector<std::pair<std::string, int>> bySize(sizes.begin(), sizes.end());
        // The two commonest sizes are offered. The map yields sizes in text order and the stable
        // sort keeps it for equal counts: A 3, B 9, C 3 gives B, then A.
        std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (std::size_t i = 0; i < 2; ++i) chips.emplace_back(QStringLiteral("fmt:") + QString::fromStdString(bySize[i].first), QString::fromStdString(bySize[i].first));
    }
    for (const auto& [key, text] : chips) {
        auto* chip = new NavChip(text, chipRow);
        chip->setToolTip(key.isEmpty() ? trq("Все коллекции фабрики") : trq1("Коллекции, где есть: %1", text));
        chip->setActive(key == chipKey);
        // The key is copied into the handler, since `chips` is gone by the time of the click.
        connect(chip, &NavChip::clicked, this, [this, key = key] {
            chipKey = key;
            rebuildList();
        });
        chipLayout->addWidget(chip);
    }
    chipLayout->addStretch(1);
}

}  // namespace qor::ui
