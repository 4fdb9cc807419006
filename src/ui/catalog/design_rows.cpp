// The design rows' texts and roles.

#include "ui/catalog/design_rows.h"

#include "desktop/present/tile_index.h"

namespace qor::ui {

namespace {

// The roles of a design row that the fill computes.
const QList<int> kFilledRoles{Qt::DecorationRole, VariantFinishesRole, VariantPricesRole, OwnTileRole,
                              Qt::ToolTipRole,    AwaitingConsentRole, DimmedRole};

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void TextPool::reserve(std::size_t texts, std::size_t chars)
{
    ends_.reserve(texts);
    chars_.reserve(chars);
}

void TextPool::add(std::string_view text)
{
    chars_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
}

std::string_view TextPool::operator[](std::size_t at) const
{
    const std::uint32_t begin = at == 0 ? 0 : ends_[at - 1];
    return std::string_view(chars_).substr(begin, ends_[at] - begin);
}

DesignRows::DesignRows(const desktop::TileIndex& index, const std::vector<std::uint32_t>& rows, Fill fill)
    : fill_(std::move(fill))
{
    std::vector<std::uint32_t> listed;
    series_ = desktop::rowSeries(index, rows, listed);
    // One pass over the index rows, which lie far apart: the buffers are sized by a guess of the
    // usual lengths and grow when it falls short.
    constexpr std::size_t kTitleGuess = 32, kIdGuess = 12, kSizeGuess = 12;
    titles_.reserve(series_.size(), series_.size() * kTitleGuess);
    ids_.reserve(listed.size(), listed.size() * kIdGuess);
    sizes_.reserve(listed.size(), listed.size() * kSizeGuess);
    decor_.reserve(series_.size());
    // The index's listings and ids lie close together, where its rows lie far apart.
    const std::vector<desktop::TileIndex::Listing>& listings = index.listings();
    for (const desktop::RowSeries& series : series_) {
        titles_.add(index.text(listings[series.head].title));
        decor_.push_back(listings[series.head].decor);
    }
    for (const std::uint32_t row : listed) {
        ids_.add(index.idOf(row));
        sizes_.add(index.text(listings[row].sizeText));
    }
    made_.resize(series_.size());
}

DesignRows::~DesignRows() = default;

QVariant DesignRows::data(int at, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return q(titles_[static_cast<std::size_t>(at)]);
    case KindRole: return QStringLiteral("color");
    case IdRole: return q(ids_[series_[static_cast<std::size_t>(at)].begin]);
    case VariantIdsRole: return listed(at, made_[static_cast<std::size_t>(at)].ids, ids_);
    case VariantSizesRole: return listed(at, made_[static_cast<std::size_t>(at)].sizes, sizes_);
    case VariantIndexRole: return 0;
    case ThumbPendingRole: return true;
    default: break;
    }
    if (!kFilledRoles.contains(role)) return {};
    Made& made = made_[static_cast<std::size_t>(at)];
    if (!made.filled) {
        made.filled = std::make_unique<QHash<int, QVariant>>();
        const desktop::RowSeries& series = series_[static_cast<std::size_t>(at)];
        std::vector<std::string> skus;
        for (std::uint32_t i = series.begin; i < series.end; ++i) skus.emplace_back(ids_[i]);
        if (fill_) fill_(skus, *made.filled);
    }
    return made.filled->value(role);
}

// Sizes are read by every layout pass and ids by every badge pass: each list is made once per row.
const QStringList& DesignRows::listed(int at, std::optional<QStringList>& list, const TextPool& texts) const
{
    if (!list) {
        list.emplace();
        const desktop::RowSeries& series = series_[static_cast<std::size_t>(at)];
        for (std::uint32_t i = series.begin; i < series.end; ++i) *list << q(texts[i]);
    }
    return *list;
}

}  // namespace qor::ui
