#pragma once
// Commands that change the floor plan. One command runs an edit on the plan, checks the edited plan,
// normalises the wall heights and re-derives the rooms from it, keeping the plan, rooms, annotations
// and variants from before and after, so undo and redo are plain copies. The factories below wrap the
// standard plan edits; tools build their own edits with planEdit.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/command.h"
#include "geom/geometry.h"
#include "model/floor_plan.h"
#include "room/plan_sync.h"

namespace qor::cmd {

/// An edit of the plan in place: an empty text on success, else the message.
using PlanEditFunction = std::function<std::string(model::FloorPlan&)>;
/// The outcome of a plan command's first apply, shared with the tool's result.
using SharedSyncReport = std::shared_ptr<model::SyncReport>;

/// A command running the edit on the plan, then the plan checks and the room synchronisation.
std::unique_ptr<Command> planEdit(std::string label, PlanEditFunction edit, SharedSyncReport report,
                                  model::SyncOptions options);

/// Appends a column; an empty id gets a new one now.
std::unique_ptr<Command> addColumn(model::Column column, SharedSyncReport report);
/// Appends a plan opening that fits on its wall segment; an empty id gets a new one now.
std::unique_ptr<Command> addPlanOpening(model::PlanOpening opening, SharedSyncReport report);
/// Appends a wall, joined to like walls at free ends when join is set; an empty id gets a new one now.
std::unique_ptr<Command> addWall(model::Wall wall, SharedSyncReport report, bool join);
/// Moves a straight wall segment along its normal; the catalogue, when given, lets the objects in
/// the rooms' corners follow them (see model::SyncOptions), as for the moves and lengths below.
std::unique_ptr<Command> moveWallSegment(const std::string& wallId, int segment, geom::Vec2 offset,
                                         SharedSyncReport report, const model::Catalog* catalog = nullptr);
/// Moves a wall point, with joined points of other walls when joined is set.
std::unique_ptr<Command> moveWallVertex(const std::string& wallId, int vertex, geom::Vec2 to, bool joined,
                                        SharedSyncReport report, const model::Catalog* catalog = nullptr);
/// Removes the wall with its plan openings; rooms left without own walls are removed too.
std::unique_ptr<Command> removeWall(const std::string& wallId, SharedSyncReport report);
/// Bends a segment into an arc of the sagitta, or straightens it under 0.5 mm.
std::unique_ptr<Command> setWallArc(const std::string& wallId, int segment, double sagitta, SharedSyncReport report);
/// Sets a wall's own height; 0 is the full storey height.
std::unique_ptr<Command> setWallHeight(const std::string& wallId, double height, SharedSyncReport report);
/// Gives a straight segment a new length.
std::unique_ptr<Command> setWallLength(const std::string& wallId, int segment, double length,
                                       SharedSyncReport report, const model::Catalog* catalog = nullptr);
/// Sets a wall's thickness, through setWalls.
std::unique_ptr<Command> setWallThickness(const std::string& wallId, double thickness, SharedSyncReport report,
                                          const model::Catalog* catalog = nullptr);

/// The settings of plan walls one edit gives; absent ones stay as they are.
struct WallSettings {
    std::optional<double> thickness;
    std::optional<double> height;
    std::optional<model::BaseMaterial> material;
    std::optional<model::Justify> justify;
    std::optional<std::string> name;
};
/// Gives every listed wall the settings in one step: the one way a plan wall's thickness is set. A
/// thickness or a justification moves the wall's faces, and the catalogue lets the objects in the
/// rooms' corners follow them. A wall that is not there fails with `missing`.
std::unique_ptr<Command> setWalls(std::string label, std::vector<std::string> wallIds, WallSettings settings,
                                  SharedSyncReport report, const model::Catalog* catalog,
                                  std::string_view missing = "Стена не найдена");
/// Cuts a wall in two at the point; the second wall's id is drawn now.
std::unique_ptr<Command> splitWall(const std::string& wallId, int segment, geom::Vec2 point, SharedSyncReport report);
/// Re-derives the rooms from the plan as it is.
std::unique_ptr<Command> syncRooms(SharedSyncReport report);

}  // namespace qor::cmd
