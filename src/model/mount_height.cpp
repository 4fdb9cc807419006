#include "model/mount_height.h"

#include <initializer_list>

#include "model/asset.h"

namespace qor::model {
namespace {

// The result never goes below lo; a NaN size (no JSON source gives one) also ends at lo.
double atLeast(double v, double lo) { return v > lo ? v : lo; }

double clampTo(double v, double lo, double hi) { return v > hi ? hi : atLeast(v, lo); }

double height(const Asset& a) { return a.size[2]; }
double depth(const Asset& a) { return a.size[1]; }

bool nameHasAny(const Asset& a, std::initializer_list<std::string_view> stems)
{
    for (std::string_view stem : stems)
        if (nameHas(a, stem)) return true;
    return false;
}

// Height that puts the middle of the item at the given level.
double centredAt(const Asset& a, double level) { return atLeast(level - height(a) / 2.0, 0.0); }

// Height that puts the top of the item at the given level.
double topAt(const Asset& a, double level) { return atLeast(level - height(a), 0.0); }

bool isAccessory(std::string_view category)
{
    return category == "accessory" || category.starts_with("accessory.");
}

double towelHolderHeight(const Asset& a)
{
    if (nameHas(a, "банн")) return centredAt(a, 1200.0);
    if (nameHas(a, "гостев")) return centredAt(a, 1000.0);
    return centredAt(a, 1100.0);
}

double dispenserHeight(const Asset& a)
{
    if (nameHas(a, "астольн")) return 850.0;
    return centredAt(a, nameHas(a, "гигиен") ? 900.0 : 1300.0);
}

// Wall-hung accessories that are neither on a table top nor built in, by what they hold.
double wallAccessoryHeight(const Asset& a)
{
    if (nameHasAny(a, {"умаг", "рулон"})) return centredAt(a, 700.0);
    if (nameHas(a, "олотенц")) return towelHolderHeight(a);
    if (nameHas(a, "еркал") || std::string_view(a.name).starts_with("Фен")) return centredAt(a, 1400.0);
    if (nameHas(a, "абличк")) return centredAt(a, 1500.0);
    if (nameHas(a, "ерёвк")) return centredAt(a, 1800.0);
    return centredAt(a, 1100.0);
}

double cabinetHeight(const Asset& a)
{
    if (height(a) >= 1000.0) return topAt(a, 2000.0);
    if (nameHasAny(a, {"ижн", "апольн"})) return 0.0;
    return clampTo(1950.0 - height(a), 800.0, 1200.0);
}

double showerHeight(const Asset& a)
{
    if (height(a) >= 600.0 || nameHasAny(a, {"ерхн", "ропич"})) return topAt(a, 2150.0);
    if (nameHasAny(a, {"ержател", "лейк", "учной"})) return centredAt(a, 1200.0);
    return centredAt(a, 1000.0);
}

double otherProductHeight(const Asset& a) { return nameHas(a, "лейк") ? centredAt(a, 1200.0) : 0.0; }

double toiletHeight(const Asset& a)
{
    // A flush plate is only a few centimetres deep and hangs at hand height.
    if (depth(a) < 50.0) return centredAt(a, 1000.0);
    if (height(a) < 600.0) return topAt(a, 420.0);
    return otherProductHeight(a);
}

}  // namespace

bool nameHas(const Asset& a, std::string_view stem) { return a.name.find(stem) != std::string::npos; }

double defaultMountHeight(const Asset& a)
{
    // Floor-standing products of any category; the stem leaves out the first letter so that a name
    // beginning "Напольный" matches as well as one containing "напольный".
    if (nameHas(a, "апольн")) return 0.0;
    if (isAccessory(a.category)) return accessoryMountHeight(a);
    if (a.kind == "mirror" || a.category == "furniture.mirror") return clampTo(1950.0 - height(a), 800.0, 1050.0);
    if (a.category == "furniture.vanity" || a.kind == "basin") return topAt(a, 850.0);
    if (a.category == "furniture.cabinet") return cabinetHeight(a);
    if (a.category == "plumbing.towel_warmer" || a.kind == "radiator") return atLeast(1800.0 - height(a), 300.0);
    if (a.category == "plumbing.shower") return showerHeight(a);
    if (a.category == "plumbing.mixer") return mixerMountHeight(a);
    if (a.category == "plumbing.toilet" || a.kind == "toilet") return toiletHeight(a);
    return otherProductHeight(a);
}

double accessoryMountHeight(const Asset& a)
{
    if (nameHasAny(a, {"апольн", "абурет", "онтейнер"})) return 0.0;
    if (nameHas(a, "ршик")) return nameHas(a, "астенн") ? centredAt(a, 450.0) : 0.0;
    if (nameHas(a, "иденье")) return topAt(a, 480.0);
    if (nameHas(a, "оручен")) return height(a) >= 400.0 ? 700.0 : centredAt(a, 850.0);
    if (nameHas(a, "рючок")) return centredAt(a, 1700.0);
    if (nameHas(a, "испенсер")) return dispenserHeight(a);
    if (nameHasAny(a, {"астольн", "страив", "строен"})) return 850.0;
    return wallAccessoryHeight(a);
}

double mixerMountHeight(const Asset& a)
{
    if (nameHas(a, "гигиен")) return centredAt(a, 700.0);
    if (nameHasAny(a, {"ерхн", "ропич"})) return topAt(a, 2150.0);
    if (nameHas(a, "биде")) return 400.0;
    if (nameHasAny(a, {"строен", "страив", "астен", "з стены", "крыт", "аружн", "злив", "ермостат", "для душа"}))
        return centredAt(a, nameHas(a, "ванн") ? 800.0 : 1000.0);
    if (height(a) >= 600.0) return 0.0;
    if (nameHas(a, "борт")) return 600.0;
    if (nameHas(a, "ванн")) return centredAt(a, 800.0);
    return 850.0;
}

}  // namespace qor::model
