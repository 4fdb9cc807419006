#pragma once
// The design rows of the catalogue list: one source for all the tile designs a reload lists, their
// titles, ids and sizes copied from the tile index in one buffer each and turned into Qt texts
// when the view reads them, their costly roles filled by the panel on the first read.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QHash>
#include <QStringList>

#include "desktop/present/tile_card_texts.h"
#include "ui/catalog/catalog_model.h"

namespace qor::desktop {
class TileIndex;
}

namespace qor::ui {

/// Texts kept in one buffer: thousands of short ids without an allocation each.
class TextPool {
public:
    void reserve(std::size_t texts, std::size_t chars);
    void add(std::string_view text);
    std::string_view operator[](std::size_t at) const;

private:
    std::string chars_;
    std::vector<std::uint32_t> ends_;
};

/// The design rows of one list, one row per colour series. The index itself is not held, so that
/// a refresh of it while the list is shown never has to copy it.
class DesignRows final : public CatalogRowSource {
public:
    /// Puts a row's costly roles into the table from the SKU ids of its sizes.
    using Fill = std::function<void(const std::vector<std::string>& skus, QHash<int, QVariant>& out)>;
    /// The series of the index rows, as `desktop::rowSeries` groups them.
    DesignRows(const desktop::TileIndex& index, const std::vector<std::uint32_t>& rows, Fill fill);
    ~DesignRows() override;

    std::size_t size() const { return series_.size(); }
    bool decor(std::size_t at) const { return decor_[at]; }
    /// Text, kind, first id, sizes, ids, chosen size and the pending picture mark of row `at`; the
    /// fill's roles (picture, finishes, prices, own mark, tooltip, consent and veil) made once.
    QVariant data(int at, int role) const override;

private:
    struct Made {
        std::optional<QStringList> ids, sizes;
        std::unique_ptr<QHash<int, QVariant>> filled;
    };
    const QStringList& listed(int at, std::optional<QStringList>& list, const TextPool& texts) const;

    std::vector<desktop::RowSeries> series_;
    TextPool titles_;  ///< by series
    std::vector<bool> decor_;
    TextPool ids_, sizes_;  ///< by listed row, one series after the other
    Fill fill_;
    mutable std::vector<Made> made_;
};

}  // namespace qor::ui
