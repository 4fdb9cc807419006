// The face list of the own-tile editor: removing a face or a waiting photo together with its maps,
// the maps of a position, the proportion check of a map, and importing the chosen map files.

#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "desktop/present/tile_draft.h"
#include "store/tile_cards.h"

namespace qor::desktop {

void removeDraftFace(TileDraft& draft, std::size_t position)
{
    const std::size_t faces = draft.faces.size();
    if (position < faces) {
        draft.faces.erase(draft.faces.begin() + static_cast<std::ptrdiff_t>(position));
    } else if (position - faces < draft.photos.size()) {
        draft.photos.erase(draft.photos.begin() + static_cast<std::ptrdiff_t>(position - faces));
    } else {
        return;
    }
    // The later maps move up with their faces.
    if (position < draft.faceMaps.size())
        draft.faceMaps.erase(draft.faceMaps.begin() + static_cast<std::ptrdiff_t>(position));
}

FaceMaps& faceMapsAt(TileDraft& draft, std::size_t position)
{
    if (draft.faceMaps.size() < position + 1) draft.faceMaps.resize(position + 1);
    return draft.faceMaps[position];
}

bool mapAspectMatches(int mapWidth, int mapHeight, int pictureWidth, int pictureHeight)
{
    if (mapWidth <= 0 || mapHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return true;
    const double ratio = (static_cast<double>(mapWidth) * pictureHeight) / (static_cast<double>(mapHeight) * pictureWidth);
    return std::fabs(ratio - 1.0) <= 0.02;
}

bool checkFaceMaps(const std::string& libraryRoot, std::vector<model::SkuFace>& faces,
                   const std::vector<FaceMaps>& maps, std::string& message)
{
    const std::size_t count = std::min(faces.size(), maps.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::string error;
        const bool ok = (maps[i].normal.empty() ||
                         store::importTileImageFile(libraryRoot, maps[i].normal, faces[i].normal, error)) &&
                        (maps[i].roughness.empty() ||
                         store::importTileImageFile(libraryRoot, maps[i].roughness, faces[i].roughness, error));
        if (!ok) {
            message = trArgs("Лицо %1, карта: %2", static_cast<long long>(i + 1), error);
            return false;
        }
    }
    return true;
}

}  // namespace qor::desktop
