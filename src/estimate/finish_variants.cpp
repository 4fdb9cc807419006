// Finish variants: the list operations of a project, the project seen in another variant, and the
// side-by-side comparison of the estimates of all variants.
#include "estimate/finish_variants.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

#include "base/translation.h"
#include "estimate/estimate.h"
#include "model/project.h"

namespace qor::model {

namespace {

bool validIndex(const Project& project, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < project.variants.size();
}

// Lines without a key of their own are told apart by kind and name.
std::string rowKey(const EstimateLine& line)
{
    return line.key.empty() ? line.kind + ":" + line.name : line.key;
}

// Tiles first, works last, objects just before the works, everything else after the tiles.
int kindRank(std::string_view kind)
{
    if (kind == "tile") return 0;
    if (kind == "object") return 2;
    if (kind == "work") return 3;
    return 1;
}

// Adds one variant's lines to the rows at column c, appending rows for keys not seen before.
void addLines(VariantComparison& out, std::map<std::string, std::size_t>& rowOf,
              const ProjectEstimate& estimate, std::size_t c, std::size_t n)
{
    for (const EstimateLine& line : estimate.lines) {
        const std::string key = rowKey(line);
        auto [it, fresh] = rowOf.try_emplace(key, out.rows.size());
        if (fresh) out.rows.push_back({key, line.name, line.kind, std::vector<std::int64_t>(n, 0)});
        out.rows[it->second].values[c] += line.sum - line.discount;
    }
}

}  // namespace

std::string defaultVariantName(const Project& project)
{
    const auto taken = [&](const std::string& name) {
        return std::any_of(project.variants.begin(), project.variants.end(),
                           [&](const Variant& v) { return v.name == name; });
    };
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string candidate = trArgs("Вариант %1", std::string(1, letter));
        if (!taken(candidate)) return candidate;
    }
    return trArgs("Вариант %1", project.variants.size() + 1);
}

RoomFinishes collectFinishes(const Project& project)
{
    RoomFinishes out;
    for (const Room& room : project.rooms) out[room.id] = room.finishes;
    return out;
}

void storeActive(Project& project)
{
    if (validIndex(project, project.activeVariant))
        project.variants[static_cast<std::size_t>(project.activeVariant)].finishes = collectFinishes(project);
}

void applyVariant(Project& project, int index)
{
    const RoomFinishes& stored = project.variants[static_cast<std::size_t>(index)].finishes;
    // A room whose finishes are those already is left alone, so it stays shared with copies.
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        const Room& room = std::as_const(project.rooms)[i];
        const auto it = stored.find(room.id);
        if (it != stored.end() && !(room.finishes == it->second)) project.rooms.edit(i).finishes = it->second;
    }
    project.activeVariant = index;
}

bool Project::addVariant(std::string name)
{
    if (variants.empty()) {
        // The first entry stands for the finishes as they were before this call.
        variants.push_back({defaultVariantName(*this), {}});
        activeVariant = 0;
    }
    storeActive(*this);
    if (name.empty()) name = defaultVariantName(*this);
    variants.push_back({std::move(name), collectFinishes(*this)});
    activeVariant = static_cast<int>(variants.size()) - 1;
    return true;
}

bool Project::switchVariant(int index)
{
    if (!validIndex(*this, index) || index == activeVariant) return false;
    storeActive(*this);
    applyVariant(*this, index);
    return true;
}

bool Project::removeVariant(int index)
{
    if (!validIndex(*this, index)) return false;
    if (index == activeVariant) {
        if (variants.size() < 2) return false;
        switchVariant(index == 0 ? 1 : 0);
    }
    variants.erase(variants.begin() + index);
    if (index < activeVariant) --activeVariant;
    if (variants.size() == 1) {
        // One variant is no choice: leave variant mode with its finishes in the rooms.
        variants.clear();
        activeVariant = 0;
    }
    return true;
}

bool Project::renameVariant(int index, std::string name)
{
    if (!validIndex(*this, index) || name.empty()) return false;
    Variant& variant = variants[static_cast<std::size_t>(index)];
    if (variant.name == name) return false;
    variant.name = std::move(name);
    return true;
}

Project projectForVariant(const Project& project, int index)
{
    Project copy = project;
    if (validIndex(copy, index) && index != copy.activeVariant) {
        storeActive(copy);
        applyVariant(copy, index);
    }
    return copy;
}

VariantComparison compareVariants(const Project& project, const Catalog& catalog,
                                  const EstimateSettings& settings)
{
    VariantComparison out;
    const std::size_t n = project.variants.size();
    std::map<std::string, std::size_t> rowOf;
    for (std::size_t c = 0; c < n; ++c) {
        // Every room is laid afresh: the session's cached faces belong to the current variant only.
        const ProjectEstimate estimate =
            computeEstimate(projectForVariant(project, static_cast<int>(c)), catalog, settings, {});
        out.names.push_back(project.variants[c].name);
        out.totals.push_back(estimate.total);
        addLines(out, rowOf, estimate, c, n);
    }
    std::stable_sort(out.rows.begin(), out.rows.end(), [](const ComparisonRow& a, const ComparisonRow& b) {
        return kindRank(a.kind) < kindRank(b.kind);
    });
    return out;
}

bool rowDiffers(const ComparisonRow& row)
{
    return std::adjacent_find(row.values.begin(), row.values.end(), std::not_equal_to<>()) != row.values.end();
}

}  // namespace qor::model
