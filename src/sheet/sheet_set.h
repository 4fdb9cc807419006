#pragma once
// The numbered sheet set of a project and the builders of its sheets: the floor plan, the wall
// elevations, the construction sheets and the shower details of every room, then the cut map and
// the materials table. Each room builder also takes the room's faces as laid once for the whole set.

#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace qor::model {
struct Catalog;
struct Project;
struct ProjectEstimate;
struct ResolvedSurface;
struct Room;
struct ShowerZone;
}  // namespace qor::model

namespace qor::sheet {

using Faces = std::vector<model::ResolvedSurface>;

/// The face of the list with the key; null when there is none.
const model::ResolvedSurface* findFace(const Faces& faces, const std::string& key);

/// The set of working drawings of the project, numbered 1 … n; never fails.
std::vector<Sheet> buildSheets(const model::Project& project, const model::Catalog& catalog,
                               const SheetOptions& options);

/// The working floor plan of the room.
Sheet floorPlan(const model::Room& room, const model::Catalog& catalog, const model::ProjectEstimate& estimate,
                const SheetOptions& options);
Sheet floorPlan(const model::Room& room, const model::Catalog& catalog, const model::ProjectEstimate& estimate,
                const SheetOptions& options, const Faces& faces);
/// The elevation of one wall seen from inside the room.
Sheet wallElevation(const model::Room& room, int wall, const model::Catalog& catalog,
                    const model::ProjectEstimate& estimate, const SheetOptions& options);
Sheet wallElevation(const model::Room& room, int wall, const model::Catalog& catalog,
                    const model::ProjectEstimate& estimate, const SheetOptions& options, const Faces& faces);
/// The room's faces other than the floor and the walls, six to a sheet at one scale.
std::vector<Sheet> constructionSheets(const model::Room& room, const model::Catalog& catalog,
                                      const model::ProjectEstimate& estimate, const SheetOptions& options);
std::vector<Sheet> constructionSheets(const model::Room& room, const model::Catalog& catalog,
                                      const model::ProjectEstimate& estimate, const SheetOptions& options,
                                      const Faces& faces);
/// One detail sheet per shower zone with an outline of at least three points.
std::vector<Sheet> showerSheets(const model::Room& room, const model::Catalog& catalog,
                                const model::ProjectEstimate& estimate, const SheetOptions& options);
std::vector<Sheet> showerSheets(const model::Room& room, const model::Catalog& catalog,
                                const model::ProjectEstimate& estimate, const SheetOptions& options,
                                const Faces& faces);
Sheet showerDetail(const model::Room& room, const model::ShowerZone& zone, const model::Catalog& catalog,
                   const model::ProjectEstimate& estimate, const SheetOptions& options, const Faces& faces);
/// The cut pieces of the project as a table over as many sheets as it takes; never empty.
std::vector<Sheet> cutMap(const model::ProjectEstimate& estimate, const SheetOptions& options);
/// The materials table over as many sheets as it takes, its totals and notes on the last.
std::vector<Sheet> materialsTable(const model::ProjectEstimate& estimate, const model::Catalog& catalog,
                                  const std::string& currency, const SheetOptions& options);

/// The value with the decimals and a decimal comma; no minus in front of a zero of 0–2 decimals.
std::string formatNumber(double value, int decimals);
/// The value with the decimals and a decimal point, independent of the process locale.
std::string fixedText(double value, int decimals);

}  // namespace qor::sheet
