#pragma once
// The texts a tile article is searched by, shared by the tile query and its index: the folded words
// and the size texts.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qor::model {
struct Sku;
}

namespace qor::desktop {

/// The folded words of articles, made into one reused buffer; the texts that many articles share
/// (collection, factory, country and the titles of material, finish and colour) are folded once per
/// instance, which holds views of the catalogue's texts and lives no longer than one pass over it.
class ArticleText {
public:
    /// The folded text: name, collection, factory, article, id, country, material, finish, colour.
    std::string_view of(const std::string& id, const model::Sku& sku);

private:
    using Titles = std::unordered_map<std::string, std::string>;

    void add(std::string_view part);
    void addFolded(std::string_view part);
    std::string_view folded(const std::string& part);
    static const std::string& title(Titles& titles, const std::string& key, std::string (*make)(const std::string&));

    std::string text;
    Titles materials, finishes, colours;
    std::unordered_map<std::string_view, std::string> folds;  ///< views of the catalogue's own texts
};

/// The nominal format in millimetres and in centimetres, long side first.
std::vector<std::string> sizeTexts(const model::Sku& sku);

}  // namespace qor::desktop
