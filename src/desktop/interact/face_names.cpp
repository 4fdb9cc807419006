// Display names of the faces of a room and the area text of their captions.
#include <charconv>

#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/interact/plan_geometry.h"
#include "desktop/interact/selection_helpers.h"
#include "geom/polygon.h"
#include "room/surface_kinds.h"
#include "surface/face_links.h"

namespace qor::desktop {

namespace {

using model::SurfaceKind;

// The kind title of the first solid with the id, with its name in «» when that says more.
std::string solidTitle(const model::Room& room, const std::string& id)
{
    for (const model::Solid& solid : room.solids) {
        if (solid.id != id) continue;
        const std::string title = model::solidKindTitle(solid.kind);
        return title + model::quotedName(solid.name, title);
    }
    return tr("Объём");
}

// "фронт" for the side reaching farthest along its u axis (the first of equals), "тыл" for a side
// facing away from it, "бок" for the others.
std::string sideWord(const PlanGeometry& g, const model::Surface& face, const std::string& id)
{
    // The closing colon of the prefix keeps solid "1" from also taking the sides of solid "12".
    const std::string prefix = "solid:" + id + ":side:";
    const model::Surface* widest = nullptr;
    double best = 0.0;
    for (const model::Surface& f : g.faces) {
        if (!f.key.starts_with(prefix)) continue;
        const double reach = geom::bounds(f.outline).maxX;
        // The margin keeps the first of equally wide sides, so two opposite 600 mm sides don't
        // swap names through rounding.
        if (!widest || reach > best + 1e-6) {
            widest = &f;
            best = reach;
        }
    }
    // Compared by key, since the face passed in need not be an element of g.faces.
    if (widest && widest->key == face.key) return tr("фронт");
    if (widest) {
        const geom::Vec3 a = model::faceNormal(face);
        const geom::Vec3 b = model::faceNormal(*widest);
        // The horizontal parts of the normals decide; for unit normals -0.99 means turned by more
        // than about 172°, so a slightly skewed opposite side still counts as the back.
        if (a.x * b.x + a.y * b.y < -0.99) return tr("тыл");
    }
    return tr("бок");
}

std::string nicheBackName(const model::Room& room, const std::string& key)
{
    const std::string id = model::keyPart(key, "niche:", ":");
    for (const model::Niche& niche : room.niches)
        if (niche.id == id) return trArgs("%1 · задняя стенка", model::nicheTitle(niche));
    return tr("Ниша · задняя стенка");
}

// An empty id, or one that matches no opening, leaves the niche word as the base. The side comes
// from the key's last part, so a key ending in ":left" gives "откос слева".
std::string revealName(const model::Room& room, const std::string& key)
{
    std::string base = tr("Ниша");
    const std::string id = model::keyPart(key, "reveal:", ":");
    if (!id.empty())
        for (const model::Opening& opening : room.openings)
            if (opening.id == id) base = model::openingKindTitle(opening.kind);
    return base + " · " + revealSideName(keyTail(key));
}

}  // namespace

// A key that its case doesn't recognise breaks out to the face's own name at the end, so a Floor
// face with a key other than "floor" keeps the name stored in it.
std::string PlanGeometry::faceName(const model::Surface& face) const
{
    const bool solid = face.key.starts_with("solid:");
    switch (face.kind) {
    case SurfaceKind::Floor:
        if (face.key == "floor") return tr("Пол");
        break;
    case SurfaceKind::Wall:
        if (face.key.starts_with("wall:")) return trArgs("Стена %1", room.wallNumber(wallIndexOfKey(face.key)));
        break;
    case SurfaceKind::Top:
        // Both horizontal ends of a solid have the kind Top; the end of the key tells them apart.
        if (solid)
            return solidTitle(room, model::keyPart(face.key, "solid:", ":")) + " · " +
                   (face.key.ends_with(":top") ? tr("верх") : tr("низ"));
        break;
    case SurfaceKind::Side:
        if (solid) {
            const std::string id = model::keyPart(face.key, "solid:", ":");
            return solidTitle(room, id) + " · " + sideWord(*this, face, id);
        }
        break;
    case SurfaceKind::NicheBack: return nicheBackName(room, face.key);
    case SurfaceKind::Reveal: return revealName(room, face.key);
    default: break;
    }
    return face.name;
}

// The text after the last colon: "reveal:a:left" gives "left", "floor" comes back whole, and a key
// ending in a colon gives an empty string.
std::string keyTail(const std::string& key)
{
    const std::size_t at = key.rfind(':');
    return at == std::string::npos ? key : key.substr(at + 1);
}

std::string revealSideName(const std::string& side)
{
    if (side == "bottom") return tr("откос снизу");
    if (side == "top") return tr("откос сверху");
    if (side == "left") return tr("откос слева");
    if (side == "right") return tr("откос справа");
    return tr("откос");
}

std::string areaLabel(double squareMetres)
{
    char buf[64];
    // to_chars writes a point whatever the locale, so the loop below can swap it for the chosen
    // separator: 12.5 becomes "12.50", then "12,50" with a comma. A number too long for the buffer
    // fails and shows as 0.00.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, squareMetres, std::chars_format::fixed, 2);
    std::string text = ec == std::errc{} ? std::string(buf, end) : std::string("0.00");
    for (char& c : text)
        if (c == '.') c = decimalSeparator();
    return trArgs("%1 м²", text);
}

}  // namespace qor::desktop
