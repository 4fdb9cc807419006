#include "room/furniture.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/translation.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/furniture_boards.h"

namespace qor::model {
namespace {

constexpr double kLaundryNicheH = 880.0;   // niche height in a laundry column, mm
constexpr double kLaundryPitch = 902.0;    // niche plus the 22 mm shelf over it, mm
// A counter is never more than a few metres long; the cap keeps an absurd width read from a file
// from producing millions of niches (and parts) while leaving every real counter untouched.
constexpr int kMaxCounterNiches = 100;

// Niches under a laundry counter: as many 610 mm places as fit, at least one.
int counterNicheCount(double width)
{
    const double fit = std::floor((width - kLaundryPanel) / kLaundryNicheStep);
    if (!(fit >= 2.0)) return 1;  // also for NaN
    return static_cast<int>(std::min(fit, static_cast<double>(kMaxCounterNiches)));
}

// A length rounded to whole millimetres, halves away from zero, without digit grouping.
std::string wholeMm(double v)
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::llround(v)).ptr;
    return std::string(buf, end);
}

// How the furniture stands; laundry types and hung wall cabinets say nothing.
std::string supportWords(const Furniture& f)
{
    if (isLaundryFurniture(f)) return {};
    if (f.support == "hang") {
        if (f.type == "tall") return tr(" подвесной");
        if (f.type == "vanity" || f.type == "base") return tr(" подвесная");
        return {};
    }
    if (f.support == "legs") return tr(" на ножках");
    if (f.support == "plinth" && f.type != "base") return tr(" на цоколе");
    return {};
}

std::string frontsText(const std::string& fronts)
{
    if (fronts == "door") return tr("дверь");
    if (fronts == "doors2") return tr("2 двери");
    if (fronts == "drawer") return tr("ящик");
    if (fronts == "drawers2") return tr("2 ящика");
    if (fronts == "drawers3") return tr("3 ящика");
    if (fronts == "door_drawer") return tr("дверь и ящик");
    if (fronts == "flap") return tr("откидной фасад");
    if (fronts == "mirror") return tr("зеркальные двери");
    if (fronts == "open") return tr("открытый");
    return {};
}

std::string handleWords(const std::string& handle)
{
    if (handle == "push") return tr(", без ручек");
    if (handle == "bar") return tr(", ручки-скобы");
    if (handle == "knob") return tr(", ручки-кнопки");
    if (handle == "profile") return tr(", профиль-ручка");
    return {};
}

}  // namespace

Furniture furnitureDefaults(const std::string& type)
{
    Furniture f;
    f.type = type;
    f.support = "hang";
    f.handle = "bar";
    if (type == "base") {
        f.fronts = "drawers3";
        f.support = "plinth";
        f.plinth = 100.0;
        f.top = true;
    } else if (type == "tall") {
        f.fronts = "door";
        f.shelves = 4;
    } else if (type == "wall" || type == "box") {
        f.fronts = "doors2";
        f.handle = "push";
        f.shelves = 1;
    } else if (isLaundryFurniture(f)) {
        f.fronts = type == "laundry" ? "doors2" : "open";
        f.handle = "push";
        f.support = "plinth";
        f.top = type == "laundry_counter";
    } else {
        f.type = "vanity";
        f.fronts = "drawers2";
    }
    return f;
}

Furniture effectiveFurniture(const Object& object, const Asset& asset)
{
    const bool mirrorCabinet = asset.id == "furniture.mirror_cabinet";
    std::string word = object.furniture.type;
    if (word.empty()) {
        const std::size_t dot = asset.id.find('.');
        word = mirrorCabinet ? "wall" : dot == std::string::npos ? asset.id : asset.id.substr(dot + 1);
    }
    Furniture d = furnitureDefaults(word);
    if (object.furniture.type.empty()) {
        if (mirrorCabinet) d.fronts = "mirror";
        return d;
    }
    // The object's own choices stand; only the three words it left open come from its type.
    Furniture f = object.furniture;
    f.type = d.type;
    if (f.fronts.empty()) f.fronts = d.fronts;
    if (f.handle.empty()) f.handle = d.handle;
    if (f.support.empty()) f.support = d.support;
    return f;
}

double furnitureDefaultMountHeight(const std::string& type)
{
    if (type == "laundry" || type == "laundry_counter") return 0.0;
    if (type == "tall") return 200.0;
    if (type == "wall") return 1300.0;
    if (type == "box") return 1220.0;
    return 350.0;
}

std::string furnitureTypeLabel(const Furniture& options)
{
    const std::string& t = options.type;
    if (t == "laundry") return tr("Колонна под стиральную и сушильную");
    if (t == "laundry_counter") return tr("Столешница над стиральной машиной");
    if (t == "base") return tr("Тумба напольная");
    if (t == "tall") return tr("Пенал");
    if (t == "wall") return tr("Шкаф навесной");
    if (t == "box") return tr("Шкаф над инсталляцией");
    return tr("Тумба под раковину");
}

std::string furnitureTitle(const Furniture& options, const std::array<double, 3>& size)
{
    const bool mirrorCabinet = options.type == "wall" && options.fronts == "mirror";
    // Type and support
    std::string title = mirrorCabinet ? tr("Зеркальный шкаф") : furnitureTypeLabel(options);
    title += supportWords(options);
    // Size
    title += ' ';
    title += wholeMm(size[0]) + "×" + wholeMm(size[1]) + "×" + wholeMm(size[2]);
    // Fronts and handles; a mirror cabinet already named its fronts
    const std::string fronts = frontsText(options.fronts);
    if (!mirrorCabinet && !fronts.empty()) title += ", " + fronts;
    if (options.fronts != "open") title += handleWords(options.handle);
    // Countertop; the laundry counter is one by its very type
    if (options.top && options.type != "laundry_counter") title += tr(", со столешницей");
    // Appliance niches
    if (isLaundryFurniture(options)) {
        const std::size_t n = laundryCounterNiches(options, size).size();
        title += n == 1 ? tr(", ниша под машину") : trArgs(", ниши под %1 машины", n);
    }
    return title;
}

int furnitureNumber(const Room& room, const Catalog& catalog, const Object& object)
{
    int count = 0;
    for (const Object& o : room.objects) {
        const Asset* asset = catalog.findAsset(o.asset);
        if (!asset || asset->kind != "furniture") continue;
        ++count;
        if (o.id == object.id) return count;
    }
    return 0;
}

bool isLaundryFurniture(const Furniture& options)
{
    return options.type == "laundry" || options.type == "laundry_counter";
}

int laundryColumnSlots(const std::array<double, 3>& size) { return size[2] >= kLaundryTwoSlotHeight ? 2 : 1; }

std::vector<FurnitureNiche> laundryCounterNiches(const Furniture& options, const std::array<double, 3>& size)
{
    const double w = size[0];
    const double h = size[2];
    std::vector<FurnitureNiche> out;
    if (options.type == "laundry") {
        // Stacked from the bottom between the column's sides, a 22 mm shelf over each
        const int n = laundryColumnSlots(size);
        for (int i = 0; i < n; ++i) {
            const double z0 = kLaundryPitch * i;
            out.push_back({kLaundryPanel - w / 2, w / 2 - kLaundryPanel, z0,
                           std::min(h - kLaundryPanel, z0 + kLaundryNicheH)});
        }
    } else if (options.type == "laundry_counter") {
        // Side by side under the countertop, an 18 mm panel at both ends and between niches
        const int n = counterNicheCount(w);
        const double c = (w - kLaundryPanel * (n + 1)) / n;
        for (int i = 0; i < n; ++i) {
            const double x0 = kLaundryPanel - w / 2 + i * (c + kLaundryPanel);
            out.push_back({x0, x0 + c, 0.0, h - kCounterTop});
        }
    }
    return out;
}

double laundryFrontsBase(const Furniture& options, const std::array<double, 3>& size)
{
    if (options.type != "laundry") return size[2];
    const std::vector<FurnitureNiche> niches = laundryCounterNiches(options, size);
    return niches.empty() ? 0.0 : niches.back().z1;
}

}  // namespace qor::model
