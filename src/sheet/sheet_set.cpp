// The project's whole set of working drawings: for every room its floor plan, wall elevations,
// construction sheets and shower details, then the cut map and the materials table, numbered in one
// sequence and carrying the annotations placed on the sheets. Each room is laid once per set: the
// estimate and every builder read the same faces.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "estimate/estimate.h"
#include "model/anchor_ref.h"
#include "model/project.h"
#include "sheet/annotations.h"
#include "sheet/sheet_set.h"
#include "sheet/text_clearance.h"
#include "surface/auto_dimensions.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"

namespace qor::sheet {

namespace {

// The faces of the project's rooms, each laid once when first asked for.
class LaidRooms {
public:
    LaidRooms(const model::Project& project, const model::Catalog& catalog)
        : project_(project), catalog_(catalog), laid_(project.rooms.size())
    {
    }

    // The estimate may hand over a copy of a project room: an equal room lays the same.
    const Faces& of(const model::Room& room)
    {
        const model::RoomList& rooms = project_.rooms;
        for (std::size_t i = 0; i < rooms.size(); ++i)
            if (&rooms[i] == &room || rooms[i] == room) {
                if (!laid_[i]) laid_[i] = model::resolvedSurfacesOf(rooms[i], catalog_);
                return *laid_[i];
            }
        return other_.emplace_back(model::resolvedSurfacesOf(room, catalog_));
    }

private:
    const model::Project& project_;
    const model::Catalog& catalog_;
    std::vector<std::optional<Faces>> laid_;
    std::deque<Faces> other_;  ///< rooms outside the project; a deque keeps handed-out references valid
};

SheetOptions setOptions(const model::Project& project, const SheetOptions& given)
{
    SheetOptions options = given;
    if (options.title.project.empty()) options.title.project = project.name;
    if (options.title.client.empty()) options.title.client = project.client.name;
    if (options.title.manager.empty()) options.title.manager = project.client.manager;
    if (options.annotations.empty()) options.annotations = project.annotations;
    if (options.placedAssets.empty()) options.placedAssets = model::usedAssetIds(project);
    return options;
}

void appendAll(std::vector<Sheet>& sheets, std::vector<Sheet> more)
{
    for (Sheet& sheet : more) sheets.push_back(std::move(sheet));
}

void roomSheets(std::vector<Sheet>& sheets, const model::Room& room, const model::Catalog& catalog,
                const model::ProjectEstimate& estimate, SheetOptions options, const Faces& faces)
{
    if (options.title.address.empty() || options.title.address == options.title.object)
        options.title.address = room.name;
    if (room.finishes.count(model::floorKey())) sheets.push_back(floorPlan(room, catalog, estimate, options, faces));
    for (int i = 0; i < static_cast<int>(room.contour.size()); ++i)
        if (room.finishes.count(model::wallKey(i)))
            sheets.push_back(wallElevation(room, i, catalog, estimate, options, faces));
    appendAll(sheets, constructionSheets(room, catalog, estimate, options, faces));
    appendAll(sheets, showerSheets(room, catalog, estimate, options, faces));
}

void placeSheetAnnotations(std::vector<Sheet>& sheets, const model::Catalog& catalog, const SheetOptions& options)
{
    model::AutoDimContext context;
    context.catalog = &catalog;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        Sheet& sheet = sheets[i];
        const std::string view = model::sheetAnchorRef(static_cast<int>(i) + 1);
        const std::vector<model::Annotation> placed =
            model::reanchorAnnotations(options.annotations, nullptr, view, context, sheet.warnings);
        drawAnnotations(sheet, View{{0, 0}, {0, 0}, 1.0}, placed, &sheet.warnings, AnnotationStyle{});
    }
}

}  // namespace

const model::ResolvedSurface* findFace(const Faces& faces, const std::string& key)
{
    for (const model::ResolvedSurface& face : faces)
        if (face.surface.key == key) return &face;
    return nullptr;
}

std::vector<Sheet> buildSheets(const model::Project& project, const model::Catalog& catalog,
                               const SheetOptions& given)
{
    const SheetOptions options = setOptions(project, given);
    LaidRooms laid(project, catalog);
    const model::SurfacesProvider faces = [&laid](const model::Room& room) -> const Faces& { return laid.of(room); };
    const model::ProjectEstimate estimate = model::computeEstimate(project, catalog, options.salonRules, faces);
    std::vector<Sheet> sheets;
    for (const model::Room& room : project.rooms) roomSheets(sheets, room, catalog, estimate, options, laid.of(room));
    appendAll(sheets, cutMap(estimate, options));
    const std::string currency = project.currency.empty() || project.currency == "RUB" ? "руб." : project.currency;
    appendAll(sheets, materialsTable(estimate, catalog, currency, options));
    numberSheets(sheets);
    placeSheetAnnotations(sheets, catalog, options);
    for (Sheet& sheet : sheets) settleTexts(sheet);
    return sheets;
}

}  // namespace qor::sheet
