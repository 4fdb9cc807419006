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
    /// The folded parts of the text, each folded alone, in the order `of` joins them with blanks.
    /// A search word holds no blank, so it is found in the text exactly when it is found in a part.
    struct Parts {
        std::string_view name, collection, manufacturer, article, id, country, material, finish, colour;
    };
    /// The folded text: name, collection, factory, article, id, country, material, finish, colour.
    std::string_view of(const std::string& id, const model::Sku& sku);
    /// The parts of the folded text; the views hold until the next call of `parts` or `of`.
    Parts parts(const std::string& id, const model::Sku& sku);
    /// The parts one after the other with a blank between them, appended to `out`: the text of `of`.
    static void join(const Parts& parts, std::string& out);

private:
    using Titles = std::unordered_map<std::string, std::string>;

    std::string_view folded(const std::string& part);
    static const std::string& title(Titles& titles, const std::string& key, std::string (*make)(const std::string&));

    std::string text;
    std::string name_, article_, id_;  ///< the folded parts of one article's own
    Titles materials, finishes, colours;
    std::unordered_map<std::string_view, std::string> folds;  ///< views of the catalogue's own texts
};

/// The nominal format in millimetres and in centimetres, long side first.
std::vector<std::string> sizeTexts(const model::Sku& sku);

}  // namespace qor::desktop
