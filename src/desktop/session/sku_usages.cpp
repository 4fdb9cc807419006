// Where one article is laid in the project, and layouts following an own tile's edited size.

#include "desktop/session/sku_usages.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/translation.h"
#include "model/project.h"
#include "model/sku.h"
#include "surface/face_list.h"
#include "surface/surface.h"

namespace qor::desktop {
namespace {

bool holds(const std::vector<std::string>& slots, const std::string& id)
{
    return std::find(slots.begin(), slots.end(), id) != slots.end();
}

bool roomUses(const model::Room& room, const std::string& id)
{
    for (const auto& [key, finish] : room.finishes) {
        if (holds(finish.skuSlots, id)) return true;
        for (const model::Region& region : finish.regions)
            if (holds(region.skuSlots, id)) return true;
        for (const model::Inset& inset : finish.insets)
            if (inset.sku == id) return true;
    }
    return false;
}

/// The usages of one face: its main layout, then its regions, then its insets.
void addFaceUsages(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish,
                   const std::string& title, const std::string& id, std::vector<SkuUsage>& out)
{
    const std::string head = room.name + " · " + title;
    const auto add = [&](const std::string& label) {
        out.push_back({room.id, room.name, key, title, label.empty() ? head : head + " · " + label});
    };
    if (holds(finish.skuSlots, id)) add({});
    for (const model::Region& region : finish.regions)
        if (holds(region.skuSlots, id)) add(region.name.empty() ? tr("область") : region.name);
    for (const model::Inset& inset : finish.insets)
        if (inset.sku == id) add(inset.name.empty() ? tr("декор") : inset.name);
}

bool sameLength(double a, double b) { return std::fabs(a - b) < 0.05; }

/// Sets a layout's tile size; whether it changed.
bool setTileSize(layout::LayoutParams& params, double l, double w)
{
    if (params.tileL == l && params.tileW == w) return false;
    params.tileL = l;
    params.tileW = w;
    return true;
}

bool firstSlotIs(const std::vector<std::string>& slots, const std::string& id)
{
    return !slots.empty() && slots.front() == id;
}

/// The stored sides of the article before (a, b) and after (newA, newB) the edit.
struct OldNew {
    double a, b, newA, newB;
    bool turned(const layout::LayoutParams& p) const
    {
        return !sameLength(a, b) && sameLength(p.tileL, b) && sameLength(p.tileW, a);
    }
};

/// A finish of the article takes the new size whatever it had, turned when it was laid turned.
bool resizeFinish(layout::LayoutParams& p, const OldNew& s)
{
    return s.turned(p) ? setTileSize(p, s.newB, s.newA) : setTileSize(p, s.newA, s.newB);
}

/// A region follows only when it was laid with the old size, straight or turned.
bool resizeRegion(layout::LayoutParams& p, const OldNew& s)
{
    if (sameLength(p.tileL, s.a) && sameLength(p.tileW, s.b)) return setTileSize(p, s.newA, s.newB);
    return s.turned(p) && setTileSize(p, s.newB, s.newA);
}

}  // namespace

std::vector<SkuUsage> skuUsages(const model::Project& project, const std::string& skuId)
{
    std::vector<SkuUsage> out;
    if (skuId.empty()) return out;
    for (const model::Room& room : project.rooms) {
        if (!roomUses(room, skuId)) continue;
        std::map<std::string, std::string> titles;
        for (model::Surface& face : model::surfacesOf(room)) titles.emplace(face.key, std::move(face.name));
        for (const auto& [key, finish] : room.finishes) {
            const auto title = titles.find(key);
            addFaceUsages(room, key, finish, title == titles.end() ? key : title->second, skuId, out);
        }
    }
    return out;
}

int resizeTileLayouts(model::Project& project, const model::Sku& before, const model::Sku& after)
{
    const OldNew size{before.size[0], before.size[1], after.size[0], after.size[1]};
    int changed = 0;
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        for (auto& [key, finish] : project.rooms.edit(i).finishes) {
            if (firstSlotIs(finish.skuSlots, after.id)) changed += resizeFinish(finish.params, size);
            for (model::Region& region : finish.regions)
                if (firstSlotIs(region.skuSlots, after.id)) changed += resizeRegion(region.params, size);
        }
    }
    return changed;
}

}  // namespace qor::desktop
