#pragma once
// Catalogue categories: the dictionary of dotted category keys with their titles, parents and display
// order (built in, or read from "catalog/categories.json"), the lookups around it, and the category
// key that objects and tiles get when their catalogue record names none.

#include <string>
#include <string_view>
#include <vector>

namespace qor::model {
struct Asset;
struct Sku;
}  // namespace qor::model

namespace qor::desktop {

/// One dictionary entry: a dotted key, its shown (already translated) title and its parent's key.
struct Category {
    std::string key;
    std::string name;
    std::string parent;  ///< empty for a top-level category
};

/// A fresh copy of the built-in dictionary of 47 categories, titles translated now.
std::vector<Category> builtinCategories();

/// Reads a "qor-categories" v1 dictionary file; on failure `dictionary` stays as it was and `error`
/// says why. A dictionary without "other" gets it appended.
bool parseCategoryDictionary(std::vector<Category>& dictionary, const std::string& text, std::string& error);

/// The first entry with exactly this key, or null.
const Category* findCategory(const std::vector<Category>& dictionary, std::string_view key);
/// The key itself or its nearest dot-prefix that the dictionary holds, else "other".
std::string resolveCategory(const std::vector<Category>& dictionary, std::string_view key);
/// The keys from the top-level ancestor down to the resolved key, at most 8 (a parent loop stops
/// there); empty only when the resolved key is missing from the dictionary.
std::vector<std::string> categoryPath(const std::vector<Category>& dictionary, std::string_view key);
/// The title of the resolved key; the key given when that entry has no title.
std::string categoryTitle(const std::vector<Category>& dictionary, std::string_view key);
/// The catalogue tab of a category: "tile", "interior" or "asset".
std::string catalogTabOf(std::string_view key, const std::vector<Category>& dictionary);

/// The object's category, or one from its kind when it names none.
std::string assetKindCategory(const model::Asset& asset);
/// The article's category, or one from its kind and material when it names none.
std::string tileCategoryKey(const model::Sku& sku);

}  // namespace qor::desktop
