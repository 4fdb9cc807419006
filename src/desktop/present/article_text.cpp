/*
 * Turns one article into a single run of folded search words, and its format into two size texts.
 * `of` collects nine views through `parts`, then `join` writes them into a reused buffer. The
 * views point into member strings and caches, so a later call overwrites the name, article and id.
 */
#include "desktop/present/article_text.h"

#include <algorithm>
#include <iterator>

#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_card_texts.h"
#include "desktop/present/tile_search.h"
#include "model/sku.h"

namespace qor::desktop {

std::string_view ArticleText::of(const std::string& id, const model::Sku& sku)
{
    const Parts made = parts(id, sku);
    text.clear();
    join(made, text);
    return text;
}

// A text folded alone is what it folds to after a blank, so each part is folded by itself.
ArticleText::Parts ArticleText::parts(const std::string& id, const model::Sku& sku)
{
    const auto fold = [](std::string& out, std::string_view part) -> std::string_view {
        out.clear();
        appendNormalizedSearchText(out, part);
        return out;
    };
    Parts made;
    made.name = fold(name_, sku.name);
    made.collection = folded(sku.collection);
    made.manufacturer = folded(sku.manufacturer);
    made.article = fold(article_, sku.article);
    made.id = fold(id_, id);
    made.country = folded(sku.country);
    made.material = title(materials, sku.material, materialTitle);
    made.finish = title(finishes, sku.finish, finishTitle);
    made.colour = title(colours, sku.color, colourName);
    return made;
}

void ArticleText::join(const Parts& parts, std::string& out)
{
    const std::string_view all[] = {parts.name,    parts.collection, parts.manufacturer, parts.article, parts.id,
                                    parts.country, parts.material,   parts.finish,       parts.colour};
    out += all[0];
    // An empty part still adds its blank: a missing collection leaves two between name and
    // manufacturer.
    for (std::size_t i = 1; i < std::size(all); ++i) {
        out += ' ';
        out += all[i];
    }
}

// Collections, factories and countries repeat over many articles: each is folded once.
std::string_view ArticleText::folded(const std::string& part)
{
    // The map key is a view of the caller's string, which must outlive this map unchanged.
    // Insertions may rehash but never move the elements, so views returned earlier stay valid.
    auto it = folds.find(part);
    if (it == folds.end()) it = folds.emplace(part, normalizeSearchText(part)).first;
    return it->second;
}

// The folded title of a key that many articles share.
const std::string& ArticleText::title(Titles& titles, const std::string& key, std::string (*make)(const std::string&))
{
    // Only the key is looked up, so each map must stay paired with one `make`.
    auto it = titles.find(key);
    if (it == titles.end()) it = titles.emplace(key, normalizeSearchText(make(key))).first;
    return it->second;
}

std::vector<std::string> sizeTexts(const model::Sku& sku)
{
    const double a = nominalSizeMm(sku.size[0]);
    const double b = nominalSizeMm(sku.size[1]);
    // Sides of 300 and 600 give 60 before 30, and so do 600 and 300.
    return {nominalFormatText(sku), decimalText(std::max(a, b) / 10.0) + "×" + decimalText(std::min(a, b) / 10.0)};
}

}  // namespace qor::desktop
