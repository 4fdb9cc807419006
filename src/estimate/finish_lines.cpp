// The estimate's finish lines: the material faces of every room grouped, totalled per material and
// colour over the project, and priced from the material library; declared in face_materials.h.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "base/translation.h"
#include "estimate/estimate_model.h"
#include "estimate/material_library.h"
#include "estimate/ral_colors.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "surface/face_list.h"
#include "surface/face_materials.h"

namespace qor::model {

namespace {

// Faces that are measured as one: all faces of a block, or a single face.
struct FinishGroup {
    std::string material;
    std::string color;
    std::vector<double> areas;  ///< m²
    bool thin = false;  ///< a panel: only its largest face is counted
};

struct FinishTotal {
    double area = 0.0;  ///< m²
    int count = 0;      ///< groups
};

// (material id, colour) → total, in byte-wise order of both.
using Totals = std::map<std::pair<std::string, std::string>, FinishTotal>;

// A block whose footprint is this thin or thinner is a panel whose faces are one sheet.
constexpr double kPanelDepth = 40.0;

// The colour a total is kept under: only a tintable material's own colour choice separates totals.
std::string totalColor(const FaceMaterial& m)
{
    const bool ownColor = m.library && m.library->tintable && m.color != m.library->color;
    return ownColor ? m.color : std::string();
}

void addRoomGroups(const std::vector<FinishGroupAreas>& groups, Totals& totals)
{
    for (const FinishGroupAreas& group : groups) {
        FinishTotal& total = totals[{group.material, group.color}];
        for (const double a : group.areas) total.area += a;
        total.count += 1;
    }
}

// The line's name: the material's translated name with its RAL colour or colour text.
std::string materialLineName(const LibraryMaterial& material, const std::string& color)
{
    std::string name = tr(material.name);
    if (const RalEntry* ral = findRal(color))
        name += " · RAL " + std::string(ral->code) + " " + tr(ral->name);
    else if (!color.empty())
        name += " · " + color;
    return name;
}

EstimateLine finishLine(const std::string& id, const std::string& color, const FinishTotal& total,
                        const Catalog& catalog, ProjectEstimate& estimate, std::set<std::string>& warnedMissing)
{
    EstimateLine line;
    line.kind = "finish";
    line.key = id;
    const double area = std::round(total.area * 100.0) / 100.0;
    line.laidM2 = area;
    const LibraryMaterial* material = findMaterial(catalog, id);
    if (!material) {
        line.name = trArgs("%1 (нет в библиотеке материалов)", id);
        line.m2 = area;
        if (warnedMissing.insert(id).second)
            estimate.warnings.push_back(trArgs("Материал %1 не найден в библиотеке — в смете без цены", id));
        return line;
    }
    line.name = materialLineName(*material, color);
    if (material->priceUnit == "piece") {
        line.bought = total.count;
        line.sum = total.count * material->priceAmount;
    } else {
        line.m2 = area;
        line.sum = std::llround(static_cast<double>(material->priceAmount) * area);
    }
    if (material->priceAmount <= 0) estimate.warnings.push_back(trArgs("%1: нет цены — в смете 0", material->name));
    return line;
}

}  // namespace

std::vector<FinishGroupAreas> roomFinishGroups(const Room& room, const Catalog& catalog)
{
    std::map<std::string, FinishGroup> groups;
    for (const Surface& face : surfacesOf(room)) {
        const std::optional<FaceMaterial> m = faceMaterial(room, face, &catalog);
        if (!m) continue;
        const std::string key = m->fromSolid ? "solid:" + keyIdAfter(face.key, "solid:") : face.key;
        FinishGroup& group = groups[key];
        group.material = m->material;
        group.color = totalColor(*m);
        group.areas.push_back(faceAreaM2(face));
        if (const Solid* solid = solidByKey(room, face)) {
            const geom::Box box = geom::bounds(solid->footprint);
            group.thin = std::min(box.maxX - box.minX, box.maxY - box.minY) <= kPanelDepth;
        }
    }
    std::vector<FinishGroupAreas> out;
    for (auto& [key, group] : groups) {
        // A panel counts its largest face only.
        if (group.thin) group.areas = {*std::max_element(group.areas.begin(), group.areas.end())};
        out.push_back({std::move(group.material), std::move(group.color), std::move(group.areas)});
    }
    return out;
}

void addFinishLines(const Project& project, const Catalog& catalog, ProjectEstimate& estimate,
                    const std::vector<const std::vector<FinishGroupAreas>*>& kept)
{
    Totals totals;
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        if (i < kept.size())
            addRoomGroups(*kept[i], totals);
        else
            addRoomGroups(roomFinishGroups(project.rooms[i], catalog), totals);
    }
    std::set<std::string> warnedMissing;
    for (const auto& [pair, total] : totals)
        estimate.lines.push_back(finishLine(pair.first, pair.second, total, catalog, estimate, warnedMissing));
}

std::vector<const EstimateLine*> finishLines(const ProjectEstimate& estimate)
{
    std::vector<const EstimateLine*> lines;
    for (const EstimateLine& line : estimate.lines)
        if (line.kind == "finish") lines.push_back(&line);
    return lines;
}

}  // namespace qor::model
