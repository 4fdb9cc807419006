// The filter section of the tiles tab: the sort, five choice boxes filled from the catalogue with
// their counts, the price band per m², own tiles only, a reset and two shortcut buttons. The section
// only edits widgets; every change reloads the list, which reads them back into a tile query.

#include "ui/catalog/catalog_panel.h"

#include <charconv>
#include <tuple>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_search.h"
#include "desktop/present/tile_index.h"
#include "desktop/session/session.h"
#include "ui/kit/icons.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Refills one box with its "any" entry and the choices, keeping the chosen key when it is still offered.
void fillChoiceBox(QComboBox* box, const QString& anyText, const std::vector<desktop::FacetValue>& choices)
{
    // Remembered by its data, not its label, because the label carries a count that can change
    // between refills.
    const QString kept = box->currentData().toString();
    box->clear();
    box->addItem(anyText, QString());
    for (const desktop::FacetValue& choice : choices)
        box->addItem(QStringLiteral("%1  (%2)").arg(QString::fromStdString(choice.title)).arg(choice.count),
                     QString::fromStdString(choice.value));
    const int at = box->findData(kept);
    // A key that is no longer offered falls back to the "any" entry at index 0. Clearing and
    // refilling fire the box's change signal, so the caller sets `silent` first.
    box->setCurrentIndex(at < 0 ? 0 : at);
}

// The two bounds of a price band's data, "min-max" in kopecks; both 0 for an empty or unreadable text.
std::pair<std::int64_t, std::int64_t> priceBounds(const QString& data)
{
    // Splits at the first dash, and both sides must start with a number. "150000-300000" gives 1
    // 500 to 3 000 roubles in kopecks; "500000-0" gives 500000 and 0, where the zero stands for no
    // upper bound.
    const std::string text = data.toStdString();
    const std::size_t dash = text.find('-');
    std::int64_t low = 0, high = 0;
    if (dash == std::string::npos) return {0, 0};
    const char* begin = text.data();
    if (std::from_chars(begin, begin + dash, low).ec != std::errc() ||
        std::from_chars(begin + dash + 1, begin + text.size(), high).ec != std::errc())
        return {0, 0};
    return {low, high};
}

std::string dataOf(const QComboBox* box) { return box->currentData().toString().toStdString(); }

}  // namespace

// `filterSection` has to exist first, as `makeFilterBox` takes it for a parent, and `sortBox` must
// be ready before `buildFilterGrid` places it.
void CatalogPanel::buildFilterSection()
{
    filterSection = new QWidget(this);
    auto* layout = new QVBoxLayout(filterSection);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    sortBox = makeFilterBox(trq("Сортировка"));
    // Each entry carries its sort mode as data, so the order shown is independent of the numbers.
    // The first entry counts as the default: `activeFilterCount` and `resetFilters` both rely on
    // index 0.
    for (const auto& [text, mode] : {std::pair{"Коллекции", 4}, std::pair{"Название", 0}, std::pair{"Дешевле", 1},
                                     std::pair{"Дороже", 2}, std::pair{"Формат", 3}})
        sortBox->addItem(trq(text), mode);
    // A child of the panel, not of the section, so it stays visible when the section it toggles is
    // hidden.
    filterButton = new QToolButton(this);
    filterButton->setCheckable(true);
    filterButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIcon(filterButton, QStringLiteral("adjustments-horizontal"));
    filterButton->setToolTip(trq("Фабрика, формат, материал, поверхность, цвет, цена, своя плитка"));
    buildFilterGrid(layout);
}

// Needs `filterButton` and `sortBox` from `buildFilterSection`. The grid layout takes over the
// boxes as children of `gridWidget`, so hiding the section hides them all.
void CatalogPanel::buildFilterGrid(QVBoxLayout* sectionLayout)
{
    auto* gridWidget = new QWidget(filterSection);
    auto* grid = new QGridLayout(gridWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* sortLabel = new QLabel(trq("Сортировка"), gridWidget);
    sortLabel->setProperty("role", QStringLiteral("muted"));
    factoryBox = makeFilterBox(trq("Фабрика"));
    formatBox = makeFilterBox(trq("Формат (номинал)"));
    materialBox = makeFilterBox(trq("Материал"));
    surfaceBox = makeFilterBox(trq("Поверхность"));
    colourBox = makeFilterBox(trq("Цвет"));
    priceBox = makeFilterBox(trq("Цена за м²"));
    // The data is the band in kopecks that `priceBounds` reads back: 1 500 roubles are written as
    // 150000. Text and data must be changed together.
    for (const auto& [text, data] : {std::pair{"Любая цена", ""}, std::pair{"до 1 500 ₽/м²", "0-150000"},
                                     std::pair{"1 500–3 000 ₽/м²", "150000-300000"},
                                     std::pair{"3 000–5 000 ₽/м²", "300000-500000"}, std::pair{"от 5 000 ₽/м²", "500000-0"}})
        priceBox->addItem(trq(text), QString::fromLatin1(data));
    ownOnlyBox = new QCheckBox(trq("Только своя плитка"), gridWidget);
    auto* reset = new QPushButton(trq("Сбросить"), gridWidget);
    reset->setProperty("variant", QStringLiteral("ghost"));
    auto* newTileButton = new QPushButton(trq("Своя плитка…"), gridWidget);
    setIcon(newTileButton, QStringLiteral("plus"));
    newTileButton->setToolTip(trq("Своя плитка: размер, фото лиц, цена"));
    auto* settingsButton = new QPushButton(trq("Папки и пакеты…"), gridWidget);
    setIcon(settingsButton, QStringLiteral("settings"));
    settingsButton->setToolTip(trq("Папки каталога, пакеты фабрик, свои цены — «Настройки → Каталог»"));
    grid->addWidget(sortLabel, 0, 0);
    grid->addWidget(sortBox, 0, 1);
    grid->addWidget(factoryBox, 1, 0);
    grid->addWidget(formatBox, 1, 1);
    grid->addWidget(materialBox, 2, 0);
    grid->addWidget(surfaceBox, 2, 1);
    grid->addWidget(colourBox, 3, 0);
    grid->addWidget(priceBox, 3, 1);
    grid->addWidget(ownOnlyBox, 4, 0);
    grid->addWidget(reset, 4, 1, Qt::AlignRight);
    grid->addWidget(newTileButton, 5, 0);
    grid->addWidget(settingsButton, 5, 1);
    connect(ownOnlyBox, &QCheckBox::toggled, this, &CatalogPanel::reload);
    connect(reset, &QPushButton::clicked, this, &CatalogPanel::resetFilters);
    connect(newTileButton, &QPushButton::clicked, this, &CatalogPanel::newTile);
    connect(settingsButton, &QPushButton::clicked, this, &CatalogPanel::openSettings);
    connect(filterButton, &QAbstractButton::toggled, filterSection, &QWidget::setVisible);
    // Hidden to match the unchecked button; from then on the button's toggle sets the visibility.
    filterSection->hide();
    sectionLayout->addWidget(gridWidget);
}

QComboBox* CatalogPanel::makeFilterBox(const QString& caption)
{
    auto* box = new QComboBox(filterSection);
    box->setToolTip(caption);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
    // The handler is live before the box has entries. Qt selects the first item added to an empty
    // box, moving the index from -1 to 0, so filling a box reloads the list unless `silent` is
    // set.
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
        if (!silent) reload();
    });
    return box;
}

// Refills the five boxes whose choices come from the catalogue; the sort and price boxes have
// fixed entries. The stamp records which facets the boxes were filled from.
void CatalogPanel::refillFilterChoices()
{
    const std::shared_ptr<const desktop::TileIndex> index = workspace->tileIndex();
    choicesStamp = index->facetStamp();
    const desktop::TileFacets facets = desktop::tileFacets(*index);
    // The old value is put back instead of false, so a caller that was already silent stays so.
    const bool wasSilent = silent;
    silent = true;
    fillChoiceBox(factoryBox, trq("Все фабрики"), facets.manufacturers);
    fillChoiceBox(formatBox, trq("Любой формат"), facets.formats);
    fillChoiceBox(materialBox, trq("Любой материал"), facets.materials);
    fillChoiceBox(surfaceBox, trq("Любая поверхность"), facets.finishes);
    fillChoiceBox(colourBox, trq("Любой цвет"), facets.colours);
    silent = wasSilent;
}

// Reads the data of each box, not its label, so counts and translations never reach the query. All
// the boxes must have been built by then.
desktop::TileQuery CatalogPanel::currentFilter(const std::string& text) const
{
    desktop::TileQuery query;
    query.text = text;
    query.manufacturer = dataOf(factoryBox);
    query.format = dataOf(formatBox);
    query.material = dataOf(materialBox);
    query.finish = dataOf(surfaceBox);
    query.colour = dataOf(colourBox);
    std::tie(query.priceMin, query.priceMax) = priceBounds(priceBox->currentData().toString());
    query.ownOnly = ownOnlyBox->isChecked();
    query.sort = sortBox->currentData().toInt();
    return query;
}

// Counts a box when it stands beyond its first entry, so a changed sort counts as well: a chosen
// factory, the sort by price and the own-tiles tick make 3. An empty box has index -1 and adds
// nothing.
int CatalogPanel::activeFilterCount() const
{
    int n = 0;
    for (const QComboBox* box : {factoryBox, formatBox, materialBox, surfaceBox, colourBox, priceBox, sortBox})
        n += box->currentIndex() > 0 ? 1 : 0;
    return n + (ownOnlyBox->isChecked() ? 1 : 0);
}

void CatalogPanel::resetFilters()
{
    // Keeps the seven boxes from each reloading the list as they go back to their first entry; the
    // reload at the end reads the finished state.
    silent = true;
    for (QComboBox* box : {factoryBox, formatBox, materialBox, surfaceBox, colourBox, priceBox, sortBox})
        box->setCurrentIndex(0);
    ownOnlyBox->setChecked(false);
    silent = false;
    reload();
}

// With nothing active the button is a bare icon; otherwise the number stands beside it and is
// repeated in the tooltip. It does not watch the boxes, so it has to be called after the filters
// change.
void CatalogPanel::updateFilterButton()
{
    const int n = activeFilterCount();
    filterButton->setToolButtonStyle(n == 0 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    filterButton->setText(n == 0 ? QString() : QString::number(n));
    filterButton->setToolTip(trq1("Фильтры: фабрика, формат, материал, поверхность, цвет, цена, своя плитка%1",
                                  n == 0 ? QString() : trQ(" · включено %1", n)));
}

}  // namespace qor::ui
