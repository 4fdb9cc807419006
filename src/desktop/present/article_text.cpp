#include "desktop/present/article_text.h"

#include <algorithm>

#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_card_texts.h"
#include "desktop/present/tile_search.h"
#include "model/sku.h"

namespace qor::desktop {

std::string_view ArticleText::of(const std::string& id, const model::Sku& sku)
{
    text.clear();
    appendNormalizedSearchText(text, sku.name);
    addFolded(folded(sku.collection));
    addFolded(folded(sku.manufacturer));
    add(sku.article);
    add(id);
    addFolded(folded(sku.country));
    addFolded(title(materials, sku.material, materialTitle));
    addFolded(title(finishes, sku.finish, finishTitle));
    addFolded(title(colours, sku.color, colourName));
    return text;
}

void ArticleText::add(std::string_view part)
{
    text += ' ';
    appendNormalizedSearchText(text, part);
}

// A part folded alone is what it folds to after a blank.
void ArticleText::addFolded(std::string_view part)
{
    text += ' ';
    text += part;
}

// Collections, factories and countries repeat over many articles: each is folded once.
std::string_view ArticleText::folded(const std::string& part)
{
    auto it = folds.find(part);
    if (it == folds.end()) it = folds.emplace(part, normalizeSearchText(part)).first;
    return it->second;
}

// The folded title of a key that many articles share.
const std::string& ArticleText::title(Titles& titles, const std::string& key, std::string (*make)(const std::string&))
{
    auto it = titles.find(key);
    if (it == titles.end()) it = titles.emplace(key, normalizeSearchText(make(key))).first;
    return it->second;
}

std::vector<std::string> sizeTexts(const model::Sku& sku)
{
    const double a = nominalSizeMm(sku.size[0]);
    const double b = nominalSizeMm(sku.size[1]);
    return {nominalFormatText(sku), decimalText(std::max(a, b) / 10.0) + "×" + decimalText(std::min(a, b) / 10.0)};
}

}  // namespace qor::desktop
