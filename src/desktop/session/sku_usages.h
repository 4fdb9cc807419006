#pragma once
// Where one article is laid in the project (whole faces, layout regions, decor insets), and layouts
// that follow an own tile's edited size.

#include <string>
#include <vector>

namespace qor::model {
struct Project;
struct Sku;
}  // namespace qor::model

namespace qor::desktop {

/// One place where an article is laid.
struct SkuUsage {
    std::string roomId;
    std::string roomName;
    std::string surface;       ///< surface key of the face
    std::string surfaceTitle;  ///< display name of the face, the key when the room has no such face
    std::string text;          ///< "room · face", with " · region or decor label" when there is one
};

/// Every place of the project where the article is laid, room by room, faces in key order.
std::vector<SkuUsage> skuUsages(const model::Project& project, const std::string& skuId);
/// Gives every layout whose first slot is the edited article its new size, turned as before; the
/// number of finishes and regions whose tile size changed.
int resizeTileLayouts(model::Project& project, const model::Sku& before, const model::Sku& after);

}  // namespace qor::desktop
