#pragma once
// Finish variants of a project: the helpers behind the variant operations of `Project`, the project
// as it would be in another variant, and the comparison of the estimates of all variants.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/surface_finish.h"

namespace qor::model {

struct Catalog;
struct EstimateSettings;
struct Project;

/// One compared estimate line: its amount after line discount in every variant, in list order.
struct ComparisonRow {
    std::string key;
    std::string name;
    std::string kind;
    std::vector<std::int64_t> values;  ///< kopecks, one per variant

    friend bool operator==(const ComparisonRow&, const ComparisonRow&) = default;
};

/// The estimates of all variants of a project side by side.
struct VariantComparison {
    std::vector<std::string> names;
    std::vector<std::int64_t> totals;  ///< the amount to pay of each variant, kopecks
    std::vector<ComparisonRow> rows;

    friend bool operator==(const VariantComparison&, const VariantComparison&) = default;
};

/// The finishes of every room keyed by room id; a later room with the same id wins.
using RoomFinishes = std::map<std::string, std::map<std::string, SurfaceFinish>>;

/// "Вариант A" … "Вариант Z": the first letter no variant is named with; else the count + 1.
std::string defaultVariantName(const Project& project);
/// A copy of every room's finishes by room id.
RoomFinishes collectFinishes(const Project& project);
/// Refreshes the current variant's stored finishes from the rooms.
void storeActive(Project& project);
/// Puts variant i's finishes into the rooms it has entries for and makes it current.
void applyVariant(Project& project, int index);

/// A copy of the project in which the variant is current; the project itself is untouched.
Project projectForVariant(const Project& project, int index);
/// Computes every variant's estimate afresh and lays their lines side by side.
VariantComparison compareVariants(const Project& project, const Catalog& catalog,
                                  const EstimateSettings& settings);
/// Whether the row's values differ between some two neighbouring variants.
bool rowDiffers(const ComparisonRow& row);

}  // namespace qor::model
